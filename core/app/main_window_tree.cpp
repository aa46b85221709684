/*
 * Looks up nodes of the fixed tree table by key, decides from each node's rule and the test-data
 * mode whether the tree holds it, and picks its text.
 */
#include "app/main_window_tree.h"

namespace zrk71 {

const TreeNode* FindTreeNode(std::string_view key) {
  for (const TreeNode& node : kTreeNodes) {
    if (node.key == key) return &node;
  }
  return nullptr;
}

bool TreeNodeIsShown(const TreeNode& node, bool testDataMode) {
  switch (node.shown) {
    case TreeNodeShown::Always:
      return true;
    case TreeNodeShown::InTestDataMode:
      return testDataMode;
    case TreeNodeShown::Never:
      return false;
  }
  return false;
}

std::string TreeNodeText(const TreeNode& node, const TextSource& texts) {
  // A text id wins over a fixed-text key, which wins over the literal.
  if (node.textId != 0) return texts.LookupText(node.textId);
  if (node.fixedText) return FixedText(texts, *node.fixedText);
  return std::string(node.literal);
}

}  // namespace zrk71
