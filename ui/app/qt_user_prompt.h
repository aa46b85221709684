#pragma once
// Message boxes and file dialogs over a parent window, for the core's questions.
#include <QPointer>
#include <QWidget>

#include "base/file_chooser.h"
#include "base/user_prompt.h"

namespace zrk71 {

// "Data File (*.dat)", with ";;All Files (*)" when the kind offers every file too.
QString FileDialogFilter(const FileFilter& kind);

class QtUserPrompt : public UserPrompt {
 public:
  // The parent may be set later (the main window does not exist while start-up asks).
  void SetParent(QWidget* parent) { parent_ = parent; }
  PromptAnswer Ask(const std::string& text, const std::string& title, PromptButtons buttons,
                   PromptIcon icon) override;
  // A message box of the same buttons and icon, with the check boxes under its text.
  PromptAnswer AskWithChecks(const std::string& text, const std::string& title,
                             PromptButtons buttons, PromptIcon icon,
                             std::vector<PromptCheck>& checks) override;
  // A message box with OK and the action's button.
  bool ShowWithAction(const std::string& text, const std::string& action,
                      PromptIcon icon) override;

 private:
  QPointer<QWidget> parent_;
};

class QtFileChooser : public FileChooser {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> ChooseFileToOpen(const std::string& filterName) override;
  std::optional<std::string> ChooseFileToSave(const std::string& presetPath,
                                              const std::string& filterName) override;
  std::optional<std::string> ChooseFileToOpenOf(const FileFilter& kind) override;
  std::optional<std::string> ChooseFileToSaveOf(const std::string& presetPath,
                                                const FileFilter& kind) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace zrk71
