/*
 * Runs each character of a text box through its filter and replaces the text with the kept
 * characters.
 */
#include "editors/rule_validator.h"

namespace zrk71 {

QValidator::State RuleValidator::validate(QString& input, int&) const {
  QString kept;
  for (const QChar c : input) {
    // Any non-ASCII character rejects the whole input.
    if (c.unicode() > 127) return Invalid;
    const std::optional<char> filtered = filter_(static_cast<char>(c.unicode()));
    if (!filtered) return Invalid;
    kept.append(QChar(*filtered));
  }
  input = kept;
  return Acceptable;
}

}  // namespace zrk71
