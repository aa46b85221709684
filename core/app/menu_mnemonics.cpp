#include "app/menu_mnemonics.h"

#include <cctype>
#include <set>

namespace zrk71 {

namespace {

bool IsAsciiLetterOrDigit(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
}

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The caption's letters in the order they are tried: each word's first, then the other capitals
// ("PDF"), then the others.
std::vector<std::size_t> Candidates(const std::string& text) {
  std::vector<std::size_t> first;
  std::vector<std::size_t> capitals;
  std::vector<std::size_t> rest;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsAsciiLetterOrDigit(text[i])) continue;
    const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '-';
    const bool capital = text[i] >= 'A' && text[i] <= 'Z';
    (wordStart ? first : capital ? capitals : rest).push_back(i);
  }
  first.insert(first.end(), capitals.begin(), capitals.end());
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

std::string WithoutMarks(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;  // "&&" keeps one ampersand, "&X" keeps X
    }
    text += caption[i];
  }
  return text;
}

// Where the character `plain` of the caption's text without marks stands in the caption.
std::size_t CaptionIndex(const std::string& caption, std::size_t plain) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < caption.size() && seen < plain; ++seen) {
    i += caption[i] == '&' && i + 1 < caption.size() ? 2 : 1;
  }
  return i;
}

// The caption without its mark: "(&X)" goes whole, "&X" loses the ampersand.
std::string WithoutMark(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    if (i > 0 && caption[i - 1] == '(' && i + 2 < caption.size() && caption[i + 2] == ')') {
      return caption.substr(0, i - 1) + caption.substr(i + 3);
    }
    return caption.substr(0, i) + caption.substr(i + 1);
  }
  return caption;
}

}  // namespace

char MnemonicOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return IsAsciiLetterOrDigit(caption[i + 1]) ? Upper(caption[i + 1]) : 0;
  }
  return 0;
}

std::vector<std::string> WithMnemonics(const std::vector<MenuCaption>& entries) {
  // The marks the captions hold come first, in order: a letter an earlier entry marks is taken
  // off a later one, which then gets a letter of its own.
  std::set<char> used;
  std::vector<std::string> captions;
  std::vector<bool> pending;
  for (const MenuCaption& entry : entries) {
    std::string caption = entry.caption;
    const char letter = MnemonicOf(caption);
    if (letter != 0 && used.insert(letter).second) {
      captions.push_back(caption);
      pending.push_back(false);
      continue;
    }
    if (letter != 0) caption = WithoutMark(caption);
    captions.push_back(caption);
    pending.push_back(!caption.empty());
  }
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (!pending[e]) continue;
    std::string& caption = captions[e];
    // The English caption's own mark comes first, then its letters.
    const std::string english = WithoutMarks(entries[e].english);
    std::vector<std::size_t> order = Candidates(english);
    if (const char marked = MnemonicOf(entries[e].english)) {
      for (std::size_t i = 0; i < english.size(); ++i) {
        if (Upper(english[i]) == marked) {
          order.insert(order.begin(), i);
          break;
        }
      }
    }
    if (order.empty()) continue;
    // A menu of more entries than letters shares a letter: pressing it again goes to the next.
    std::size_t at = order.front();
    for (const std::size_t candidate : order) {
      if (!used.count(Upper(english[candidate]))) {
        at = candidate;
        break;
      }
    }
    const char letter = Upper(english[at]);
    used.insert(letter);
    if (WithoutMarks(caption) == english) {
      caption.insert(CaptionIndex(caption, at), "&");
    } else {
      const std::string mark = std::string("(&") + letter + ")";
      const bool dots = caption.size() >= 3 && caption.compare(caption.size() - 3, 3, "...") == 0;
      caption.insert(dots ? caption.size() - 3 : caption.size(), mark);
    }
  }
  return captions;
}

}  // namespace zrk71
