/*
 * Builds a named dialog over the session, most of them prefilled with example or demonstration
 * contents. DialogNames lists the names, and every listed name has a branch in MakeDialog.
 * MakeDialog returns nullptr for an unknown name or when the write preview cannot encode its
 * images. MakeSetForSelectedDialog builds the form that sets fields on many channels at once, with
 * a label counting the channels the chosen values would change.
 */
#include "editors/dialog_names.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTreeWidget>

#include "app/compare_dialog.h"
#include "text/configuration_text.h"
#include "app/csv_import_dialog.h"
#include "editors/configuration_diff.h"
#include "app/print_commands.h"

#include "editors/channel_editor_dialog.h"
#include "editors/channel_list.h"
#include "editors/commu_book_dialog.h"
#include "editors/dtmf_dialog.h"
#include "editors/alert_form.h"
#include "editors/five_tone_dialog.h"
#include "editors/form_dialog.h"
#include "editors/function_settings_form.h"
#include "editors/key_settings_form.h"
#include "editors/option_lists.h"
#include "editors/radio_info.h"
#include "editors/roger_beep_dialog.h"
#include "editors/scan_form.h"
#include "editors/two_tone_dialog.h"
#include "link/embedded_message_dialog.h"
#include "link/fleet_dialog.h"
#include "link/port_dialog.h"
#include "link/restore_backup_dialog.h"
#include "link/write_preview_dialog.h"
#include "app/main_window_grids.h"
#include "app/write_preview.h"
#include "document/image_file.h"
#include "link/demo_radio.h"
#include "link/image_compare.h"
#include "link/workspace_transfer.h"
#include "link/virtual_radio.h"
#include "serial/backup_folder.h"
#include "link/window_link.h"
#include "service/production_export_dialog.h"
#include "service/test_data_dialog.h"

namespace zrk71 {

namespace {

// Channel 1, else the first channel of the list.
int ShownChannel(const ChannelTable& table) {
  // An empty table also gives 1. Otherwise, a list holding only channels 5 and 9 gives 5.
  if (ChannelExists(table, 1) || table.ChannelCount <= 0) return 1;
  return table.records[0].Number;
}

}  // namespace

QStringList DialogNames() {
  return {"channel",    "functions",      "keys",  "comm-book",     "dtmf",
          "dtmf-special", "five-tone",  "five-tone-special", "two-tone", "scan", "alerts",
          "roger-beep", "csv-import", "restore-backup", "ports", "initial-setup",
          "embedded-message", "production-export", "test-data", "write-preview", "compare", "print",
          "print-preview", "fleet", "set-for-selected"};
}

std::unique_ptr<QDialog> MakeDialog(const QString& name, Session& session, QWidget* parent) {
  // The accept callbacks capture this reference, so a dialog must not outlive the session.
  RadioData& data = session.workspace.Data;
  if (name == "channel") {
    return std::make_unique<ChannelEditorDialog>(session, ShownChannel(data.Channels), parent);
  }
  if (name == "functions") {
    // The form is loaded from the options. Accepting saves the form into its options and copies
    // them back in full.
    return std::make_unique<FormDialog<FunctionSettingsForm>>(
        "frmOption", kOptionDialogCaptionId, LoadFunctionSettings(data.Options),
        FunctionSettingsFields(data.Channels), session.texts, 3,
        [&data](FunctionSettingsForm& form) {
          SaveFunctionSettings(form);
          data.Options = form.options;
          return true;
        },
        parent);
  }
  if (name == "keys") {
    return std::make_unique<FormDialog<OptionSettings>>(
        "frmKey", kKeyDialogCaptionId, LoadKeySettings(data.Options), KeySettingsFields(),
        session.texts, 3,
        [&data](OptionSettings& keys) {
          // Only the two key lists are copied back; the other options stay as they are.
          data.Options.KeyModeKeys = keys.KeyModeKeys;
          data.Options.ShortcutKeys = keys.ShortcutKeys;
          return true;
        },
        parent);
  }
  if (name == "scan") {
    return std::make_unique<FormDialog<ScanSettings>>(
        "frmScan", kScanCaptionId, data.Scan, ScanFields(data.Channels), session.texts, 2,
        [&data](ScanSettings& scan) {
          // The scan settings are adjusted against the channel table before they are stored.
          AcceptScanSettings(scan, data.Channels);
          data.Scan = scan;
          return true;
        },
        parent);
  }
  if (name == "alerts") {
    return std::make_unique<FormDialog<AlertSettings>>(
        "frmAlert", kAlertCaptionId, data.Alert,
        AlertFields(data.Channels, FiveToneUsableCodes(data.FiveTone)), session.texts, 2,
        [&data](AlertSettings& alert) {
          // The usable 5-tone codes are worked out again at accept time, from the data as it then
          // stands.
          AcceptAlertSettings(alert, data.Channels, FiveToneUsableCodes(data.FiveTone));
          data.Alert = alert;
          return true;
        },
        parent);
  }
  if (name == "set-for-selected") {
    // Over every channel 1 to 200, with the power ticked as a user would start.
    std::vector<int> rows;
    for (int row = 1; row <= kNormalChannelCount; ++row) {
      if (ChannelExists(data.Channels, row)) rows.push_back(row);
    }
    auto dialog = MakeSetForSelectedDialog(session, rows, {}, parent);
    // Valid because MakeSetForSelectedDialog creates a FormDialog<SetForSelectedForm>.
    auto& form = static_cast<FormDialog<SetForSelectedForm>&>(*dialog);
    form.Working().set[2] = 1;
    form.Working().power = 2;
    // Refresh makes the fields show the values just placed in the working form.
    form.Fields().Refresh();
    return dialog;
  }
  if (name == "two-tone") return std::make_unique<TwoToneDialog>(session, parent);
  if (name == "roger-beep") return std::make_unique<RogerBeepDialog>(session, parent);
  if (name == "comm-book") return std::make_unique<CommuBookDialog>(session, parent);
  if (name == "dtmf") return std::make_unique<DtmfDialog>(session, parent);
  if (name == "five-tone") return std::make_unique<FiveToneDialog>(session, parent);
  if (name == "five-tone-special") return MakeFiveToneSpecialCallDialog(session.texts, parent);
  if (name == "production-export") return std::make_unique<ProductionExportDialog>(session, parent);
  if (name == "test-data") return MakeStandaloneTestDataDialog(session, parent);
  if (name == "dtmf-special") return MakeDtmfSpecialCallDialog(session.texts, {}, parent);
  if (name == "compare") {
    // The session's data compared with the example text installed beside the program.
    auto dialog = std::make_unique<CompareDialog>(session.texts, parent);
    const std::filesystem::path example = session.programFolder / "examples" / "club.yaml";
    // If the example cannot be read, the dialog is returned empty.
    const ConfigurationTextImport club = ReadConfigurationTextFile(example.string(), session.texts);
    if (club.ok) {
      dialog->takeChecked = [](const std::vector<std::string>&) {};  // a picture takes nothing
      dialog->ShowDifferences(CompareConfigurations(club.content.Data, club.content.Header.BandCode,
                                                    data, session.workspace.Band.BandCode,
                                                    session.texts),
                              example.filename().string().c_str());
      // The channels' lines ticked, as a user about to take them would have them.
      if (QTreeWidgetItem* channels = dialog->Tree()->topLevelItem(0)) {
        channels->setCheckState(0, Qt::Checked);
      }
    }
    return dialog;
  }
  if (name == "csv-import") {
    // The preview of the example list installed beside the program, over the session's data.
    const auto import = ReadChannelCsvFile(
        session.programFolder / "examples" / "club-channels.csv", session.workspace);
    // A failed read gives an empty import to preview.
    return std::make_unique<CsvImportDialog>(import.Value.value_or(ChannelCsvImport{}),
                                             session.texts, parent);
  }
  if (name == "restore-backup") {
    // The backups kept in the user's data folder (under --screenshot, those of the data folder
    // the environment names).
    const std::filesystem::path folder = DefaultBackupFolder();
    return std::make_unique<RestoreBackupDialog>(ListBackupEntries(folder, session.texts), folder,
                                                 session.texts, parent);
  }
  if (name == "ports") {
    return std::make_unique<PortDialog>(session.texts, session.run, session.SettingsFolder(),
                                        PresentSerialPorts, parent);
  }
  if (name == "initial-setup") {
    return std::make_unique<InitialSetupDialog>(
        session.texts, session.prompt, session.run, session.SettingsFolder(), PresentSerialPorts,
        [](const PortEntry&) { return std::unique_ptr<LinkPort>(); }, parent);
  }
  if (name == "embedded-message") {
    // The information block of the virtual radio.
    const VirtualRadio radio;
    // The information block of a default-constructed VirtualRadio, decoded for display.
    return std::make_unique<EmbeddedMessageDialog>(
        DecodeRadioInfo(radio.info), session.texts, session.prompt,
        QString::fromStdString(session.run.ModelDisplayName), parent);
  }
  if (name == "print") {
    // The options over the choices a first Print starts from, kept for the dialog's life.
    static PrintChoices choices;
    // The static is reset to the defaults on every call, so each dialog starts from the same
    // choices.
    choices = DefaultPrintChoices();
    return MakePrintOptionsDialog(session, choices, parent);
  }
  if (name == "print-preview") {
    // Preview with default-constructed PrintOptions, at a fixed size.
    auto preview = MakePrintPreview(session, PrintOptions{}, parent);
    preview->resize(900, 700);
    return preview;
  }
  if (name == "fleet") {
    // Three cables typed in, each radio with its identity from the template.
    WriteSafety safety;
    safety.backupFolder = DefaultBackupFolder();
    auto dialog =
        std::make_unique<FleetDialog>(session, PresentSerialPorts(), nullptr, safety, parent);
    // The three port names are added by hand, beside the ports that are actually present.
    for (const char* port : {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2"}) dialog->AddPort(port);
    FleetTemplateForm& values = dialog->Template();
    values.dtmfId = "101+";
    values.selfId = "20001+";
    values.powerOnText = "UNIT01+";
    // Refresh shows the typed template values, and ShowPlan then lays out the plan from them.
    dialog->Fields().Refresh();
    dialog->ShowPlan();
    return dialog;
  }
  if (name == "write-preview") {
    // What writing the session's data would change in the virtual radio, which holds the
    // demonstration configuration.
    Workspace radio;
    // The radio side is a workspace built from the demonstration data in the program folder.
    BuildDemoRadioData(radio, session.programFolder);
    RadioImage radioImage{};
    RadioImage writtenImage{};
    // A copy, so encoding never touches the session's workspace.
    Workspace written = session.workspace;
    // Either failed encoding gives nullptr, the same as an unknown name.
    if (!EncodeWorkspaceImage(radio, radioImage, session.prompt) ||
        !EncodeWorkspaceImage(written, writtenImage, session.prompt)) {
      return nullptr;
    }
    LinkProtocol read(radioImage);
    read.SetSkipForRead(true);
    LinkProtocol write(writtenImage);
    // Reading skips the ranges read skipping covers; writing skips according to the channels the
    // written data holds. BlocksToSend compares the images under these ranges.
    write.SetSkipForWrite(ChannelsPresent(written.Data.Channels));
    const BlockSet changed =
        BlocksToSend(writtenImage, radioImage, write.skipRanges(), read.skipRanges());
    RadioData before;
    RadioData after;
    // Both images are decoded back into records, so the lines describe what the radio holds before
    // and would hold after.
    GetCommData(radioImage, before);
    GetCommData(writtenImage, after);
    const WriteChanges changes{before, after, written.Band.BandCode,
                               static_cast<int>(changed.count()), write.blockTotal()};
    return std::make_unique<WritePreviewDialog>(WriteChangeLines(changes, session.texts),
                                                changes.blocksChanged, changes.blocksTotal,
                                                session.texts, parent);
  }
  // An unknown name.
  return nullptr;
}

// The set-for-selected form, applied to the given rows. Both the accept callback and the live
// count capture rows by value.
std::unique_ptr<QDialog> MakeSetForSelectedDialog(
    Session& session, std::vector<int> rows,
    std::function<void(const ChannelFieldsResult&)> applied, QWidget* parent) {
  auto dialog = std::make_unique<FormDialog<SetForSelectedForm>>(
      "frmSetForSelected", kSetForSelectedCaptionId, SetForSelectedForm{},
      SetForSelectedFields(session.texts), session.texts, 2,
      [&session, rows, applied = std::move(applied)](SetForSelectedForm& form) {
        const std::vector<ChannelFieldSetting> values = SetForSelectedValues(form, session.texts);
        // When no value is chosen, the dialog accepts without touching the channels.
        if (values.empty()) return true;
        const ChannelFieldsResult result =
            SetChannelFields(session.workspace.Data.Channels, session.workspace.Data.Options, rows,
                             values, ChannelEditorContextFor(session));
        // applied may be empty; it hears the result only when values were set.
        if (applied) applied(result);
        return true;
      },
      parent);
  // What the ticked values would change, tried on a copy as the user ticks and chooses.
  auto* changes = new QLabel;
  changes->setObjectName("lblChanges");
  changes->setWordWrap(true);
  // The label is inserted at the top of the dialog's layout, which is taken to be a box layout.
  static_cast<QBoxLayout*>(dialog->layout())->insertWidget(0, changes);
  FormDialog<SetForSelectedForm>* form = dialog.get();
  // Tries the chosen values on copies of the channel table and options, so the session stays
  // unchanged. With 40 rows of which 12 would change, the text is filled with 12 and 40.
  const auto count = [&session, rows, changes, form] {
    ChannelTable channels = session.workspace.Data.Channels;
    auto options = session.workspace.Data.Options;
    const std::vector<ChannelFieldSetting> values =
        SetForSelectedValues(form->Working(), session.texts);
    const std::size_t changed =
        values.empty() ? 0
                       : SetChannelFields(channels, options, rows, values,
                                          ChannelEditorContextFor(session))
                             .changed.size();
    changes->setText(QString::fromStdString(
        FillText(session.texts.LookupText(kTextSetForSelectedChanges),
                 {std::to_string(changed), std::to_string(rows.size())})));
  };
  // The label is the connection's context, so the connection ends when the label is destroyed with
  // the dialog.
  QObject::connect(&form->Fields(), &FormBuilder::Edited, changes, count);
  // Filled once at the start, so the label shows a count before the first edit.
  count();
  return dialog;
}

}  // namespace zrk71
