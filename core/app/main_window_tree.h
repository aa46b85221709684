#pragma once
// The main window's tree of data areas: the nodes under the root in their order, their texts
// and what a click on each opens. Some keys are known to the click only (their areas have no
// node).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/window_actions.h"
#include "base/fixed_messages.h"
#include "base/texts.h"

namespace zrk71 {

enum class TreeTarget { Nothing, ChannelGrid, BroadcastGrid, Command };
enum class TreeNodeShown { Always, InTestDataMode, Never };

struct TreeNode {
  std::string_view key;
  TreeNodeShown shown;
  TreeTarget target;
  WindowAction command = WindowAction::Count;  // the menu entry a click triggers
  int textId = 0;                                  // the node's text by id, else
  std::optional<FixedTextId> fixedText = {};       // by key, else
  std::string_view literal = {};                   // as written
};

inline constexpr std::string_view kTreeRootKey = "N0";

inline constexpr std::array<TreeNode, 13> kTreeNodes = {{
    {"N1", TreeNodeShown::Always, TreeTarget::ChannelGrid, WindowAction::Count, 0, {}, "CH"},
    {"N3", TreeNodeShown::Always, TreeTarget::BroadcastGrid, WindowAction::Count, 0,
     FixedTextId::BroadcastListNode},
    {"N4", TreeNodeShown::Always, TreeTarget::Command, WindowAction::FunctionSettings, 5021},
    {"N16", TreeNodeShown::Always, TreeTarget::Command, WindowAction::ProgrammableKeys, 5000},
    {"N5", TreeNodeShown::Always, TreeTarget::Command, WindowAction::Dtmf, 5023},
    {"N7", TreeNodeShown::Always, TreeTarget::Command, WindowAction::FiveTone, 5025},
    {"N8", TreeNodeShown::Always, TreeTarget::Command, WindowAction::CommBook, 5804},
    {"N9", TreeNodeShown::Always, TreeTarget::Command, WindowAction::EmbeddedMessage, 5028},
    {"N14", TreeNodeShown::InTestDataMode, TreeTarget::Command, WindowAction::TestData, 8000},
    {"N6", TreeNodeShown::Never, TreeTarget::Command, WindowAction::TwoTone},
    {"N10", TreeNodeShown::Never, TreeTarget::Command, WindowAction::ScanLists},
    {"N11", TreeNodeShown::Never, TreeTarget::Command, WindowAction::Alerts},
    {"N15", TreeNodeShown::Never, TreeTarget::Command, WindowAction::RogerBeep},
}};

// The node of a key, or nullptr.
const TreeNode* FindTreeNode(std::string_view key);
// Whether the tree holds the node in this mode.
bool TreeNodeIsShown(const TreeNode& node, bool testDataMode);
// The node's text in the active language.
std::string TreeNodeText(const TreeNode& node, const TextSource& texts);

}  // namespace zrk71
