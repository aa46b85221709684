#pragma once
// The filter of a text box's character rule (editors/form_fields.h): typed and pasted text
// alike must pass it.
#include <QValidator>
#include <functional>
#include <optional>

#include "editors/form_fields.h"

namespace zrk71 {

class RuleValidator : public QValidator {
 public:
  // The character a box keeps for a typed one (changed, say to upper case), or nothing.
  using KeyFilter = std::function<std::optional<char>(char)>;

  RuleValidator(CharRule rule, QObject* parent)
      : RuleValidator([rule](char typed) { return FilterChar(rule, typed); }, parent) {}
  RuleValidator(KeyFilter filter, QObject* parent) : QValidator(parent), filter_(filter) {}

  State validate(QString& input, int& position) const override;

 private:
  KeyFilter filter_;
};

}  // namespace zrk71
