#include "app/program.h"

#include <QLocale>
#include <QStringDecoder>

#include "app/main_window.h"
#include "app/qt_user_prompt.h"
#include "app/splash_window.h"

namespace zrk71 {

Language LanguageFromLocale() {
  return QLocale::system().name() == "zh_CN" ? Language::Chinese : Language::English;
}

// Language files that are not UTF-8 are read as GBK, the code page of Chinese Windows.
LegacyTextDecoder GbkDecoder() {
  return [](std::string_view bytes) -> std::optional<std::string> {
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) return std::nullopt;
    const QString text = decoder(QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text.toStdString();
  };
}

Program::Program(ProgramOptions options) : options_(std::move(options)) {}

Program::~Program() = default;

void Program::StartUp() {
  const Language language = options_.language.value_or(LanguageFromLocale());
  texts_ =
      std::make_unique<LanguageTexts>(options_.programFolder.toStdString(), language, GbkDecoder());
  UserPrompt* prompt = options_.prompt;
  if (!prompt) {
    ownPrompt_ = std::make_unique<QtUserPrompt>();
    prompt = ownPrompt_.get();
  }
  FileChooser* files = options_.files;
  if (!files) {
    ownFiles_ = std::make_unique<QtFileChooser>();
    files = ownFiles_.get();
  }
  session_ = std::make_unique<Session>(
      Session{workspace_, *texts_, *prompt, *files, RunSettings{}, options_.programFolder});
  PendingNewData(workspace_);

  const QString picture =
      options_.programFolder + (language == Language::Chinese ? "/StartC.jpg" : "/StartE.jpg");
  splash_ = std::make_unique<SplashWindow>(picture);
  QObject::connect(splash_.get(), &SplashWindow::Finished, [this] { ShowMainWindow(); });
  splash_->Start();
}

MainWindow& Program::Window() {
  if (!window_) {
    window_ = std::make_unique<MainWindow>(*session_);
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

void Program::ShutDown() {}

}  // namespace zrk71
