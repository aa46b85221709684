/*
 * Runs one program session from start-up to shut-down. StartUp keeps a fixed order: dot decimals,
 * the platform host, the core start-up that yields the run settings, then the language texts and
 * Qt's translations. It then sets up the prompt and file chooser, the Session that binds them, new
 * data, and the splash whose Finished signal shows the main window. The window is built on first
 * use and restores its geometry, in twips, from a per-user INI store. On close it calls ShutDown,
 * which stores the geometry unless the window is minimized and then writes the settings.
 */
#include "app/program.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStringDecoder>
#include <QSysInfo>

#include "app/main_window.h"
#include "app/numeric_locale.h"
#include "app/qt_translations.h"
#include "app/qt_user_prompt.h"
#include "app/splash_window.h"
#include "app/window_geometry.h"
#include "document/new_data.h"
#include "link/window_link.h"

namespace zrk71 {

namespace {

// Language files that are not UTF-8 are read as GBK, the code page of Chinese Windows.
LegacyTextDecoder GbkDecoder() {
  // Gives nullopt when Qt has no GBK decoder or the bytes are not valid GBK, leaving the caller to
  // decide.
  return [](std::string_view bytes) -> std::optional<std::string> {
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) return std::nullopt;
    const QString text = decoder(QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text.toStdString();
  };
}

// Keys take the form "section/key", which QSettings keeps as a key inside that group of the INI
// file.
QString Key(std::string_view key) {
  return QString::fromUtf8(kGeometrySection.data(), qsizetype(kGeometrySection.size())) + "/" +
         QString::fromUtf8(key.data(), qsizetype(key.size()));
}

double Dpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 96 dpi is assumed.
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

std::unique_ptr<QSettings> GeometryStore() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "ZR-K71TAX",
                                     "ZR-K71TAX");
}

Language LanguageOfSystemLocale() {
  return LanguageForLocaleName(QLocale::system().name().toStdString());
}

StartUpHost PlatformHost(const std::filesystem::path& settingsFolder, const PortLister& listPorts) {
  StartUpHost host;
  host.program_dir = settingsFolder;
  host.nt60_host =
      IsNt60Host(QSysInfo::productType().toStdString(), QSysInfo::kernelVersion().toStdString());
  // A given lister replaces the system's serial port list.
  for (const PortEntry& port : listPorts ? listPorts() : PresentSerialPorts()) {
    host.present_ports.push_back(port.number);
    host.present_port_names.push_back(port.name);
  }
  // A device path typed in the port dialog (a pseudo-terminal) is not listed by the system.
  const std::string stored = ReadSetupFile(settingsFolder).SerialPortName;
  std::error_code error;
  // Only a stored absolute path that exists is added. The error_code overload keeps a failing
  // check from throwing.
  if (!stored.empty() && stored.front() == '/' && std::filesystem::exists(stored, error)) {
    host.present_port_names.push_back(stored);
  }
  // The virtual port's name is always listed last, after any stored device path.
  host.present_port_names.emplace_back(kVirtualPortName);
  return host;
}

Program::Program(ProgramOptions options)
    : options_(std::move(options)),
      folder_(options_.programFolder.toStdString()),
      settingsFolder_(options_.settingsFolder.isEmpty()
                          ? folder_
                          : std::filesystem::path(options_.settingsFolder.toStdString())) {}

Program::~Program() {
  // The window's close handler must not reach a half-destroyed program.
  if (window_) window_->ShutDown = nullptr;
}

void Program::StartUp() {
  // Numbers are written and read with "." whatever the user's locale says; the user's own
  // setting is never changed, so there is nothing to put back at exit.
  UseDotDecimalSeparator();

  StartUpHost host = PlatformHost(settingsFolder_, options_.listPorts);
  // A forced language wins over the system locale's, though the locale is still read because
  // value_or evaluates its argument.
  host.language = options_.language.value_or(LanguageOfSystemLocale());
  // The core start-up settles the active language, which the texts, Qt's translations and the
  // splash picture below depend on.
  settings_ = zrk71::StartUp(host);
  texts_ = std::make_unique<LanguageTexts>(folder_, settings_.ActiveLanguage, GbkDecoder());
  UseQtTranslations(settings_.ActiveLanguage);

  UserPrompt* prompt = options_.prompt;
  // An injected prompt is used as is. Otherwise the program owns a QtUserPrompt, which gets its
  // parent later in Window().
  if (!prompt) {
    ownPrompt_ = std::make_unique<QtUserPrompt>();
    prompt = ownPrompt_.get();
  }
  FileChooser* files = options_.files;
  if (!files) {
    ownFiles_ = std::make_unique<QtFileChooser>();
    files = ownFiles_.get();
  }
  // Session holds references to workspace_, texts_, the prompt, the file chooser and settings_.
  // All of these must outlive it, which holds because Program owns them or receives them through
  // options.
  session_ =
      std::make_unique<Session>(Session{workspace_, *texts_, *prompt, *files, settings_, folder_, settingsFolder_});
  NewData(workspace_, folder_);

  const QString picture = options_.programFolder + "/" +
                          QString::fromStdString(SplashPictureName(settings_.ActiveLanguage));
  splash_ = std::make_unique<SplashWindow>(picture);
  // The connection has no context object; it lasts as long as the splash, which Program owns.
  QObject::connect(splash_.get(), &SplashWindow::Finished, [this] { ShowMainWindow(); });
  splash_->Start();
}

MainWindow& Program::Window() {
  if (!window_) {
    window_ = std::make_unique<MainWindow>(*session_);
    // The window calls back here on close; the destructor clears this callback first.
    window_->ShutDown = [this] { ShutDown(); };
    RestoreGeometry();
    // Only owned prompts and choosers are known to be the Qt ones whose parent can be set;
    // injected ones are left alone.
    if (auto* prompt = dynamic_cast<QtUserPrompt*>(ownPrompt_.get())) {
      prompt->SetParent(window_.get());
    }
    if (auto* files = dynamic_cast<QtFileChooser*>(ownFiles_.get())) {
      files->SetParent(window_.get());
    }
  }
  return *window_;
}

void Program::ShowMainWindow() {
  if (splash_) splash_->hide();
  Window().show();
}

void Program::RestoreGeometry() {
  const double dpi = Dpi();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
  const auto store = GeometryStore();
  const WindowGeometry geometry = GeometryFromStore(
      [&store](std::string_view key) -> std::optional<std::string> {
        const QVariant value = store->value(Key(key));
        if (!value.isValid()) return std::nullopt;
        return value.toString().toStdString();
      },
      PixelsToTwips(screenSize.width(), dpi), PixelsToTwips(screenSize.height(), dpi));
  // The stored values are in twips and are turned back into pixels with the current screen's dpi.
  window_->setGeometry(TwipsToPixels(geometry.Left, dpi), TwipsToPixels(geometry.Top, dpi),
                       TwipsToPixels(geometry.Width, dpi), TwipsToPixels(geometry.Height, dpi));
}

void Program::ShutDown() {
  if (splash_) splash_->hide();
  // A minimized window's geometry is not stored, so the previously stored one stays.
  if (window_ && !window_->isMinimized()) {
    const double dpi = Dpi();
    const QRect frame = window_->geometry();
    const auto store = GeometryStore();
    GeometryToStore({PixelsToTwips(frame.x(), dpi), PixelsToTwips(frame.y(), dpi),
                     PixelsToTwips(frame.width(), dpi), PixelsToTwips(frame.height(), dpi)},
                    [&store](std::string_view key, std::string value) {
                      store->setValue(Key(key), QString::fromStdString(value));
                    });
  }
  zrk71::ShutDown(settings_, settingsFolder_);  // a failing write is ignored
}

}  // namespace zrk71
