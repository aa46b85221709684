#pragma once
// The filter of a text box's character rule (editors/form_fields.h): typed and pasted text
// alike must pass it.
#include <QValidator>

#include "editors/form_fields.h"

namespace zrk71 {

class RuleValidator : public QValidator {
 public:
  RuleValidator(CharRule rule, QObject* parent) : QValidator(parent), rule_(rule) {}

  State validate(QString& input, int& position) const override;

 private:
  CharRule rule_;
};

}  // namespace zrk71
