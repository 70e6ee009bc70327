/*
 * Finds the title of an upgrade row by the words in it and replaces it with a fixed label. Apply
 * searches the row first and its parent only if that renamed nothing, and logs an error when both
 * fail. Each search goes through the plain texts before the advanced ones and may rename several.
 */
#include "arena/UltimatePowerLabel.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "progression/UpgradeUI.h"

namespace kf {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which non-ASCII bytes can give where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Prefix(std::string_view caller) {
  return "[UltimatePowerLabel] " + std::string(caller) + ": ";
}

// The new label contains none of the words searched for, so a renamed widget does not match again.
bool Retitle(Text& widget, std::string_view caller, std::string_view kind) {
  if (!UltimatePowerLabel::IsWeaponTitle(widget.text)) return false;
  widget.text = UltimatePowerLabel::NewLabel;
  Log::Info(Prefix(caller) + "renamed " + std::string(kind) + "'" + widget.gameObject().name +
            "' to '" + std::string(UltimatePowerLabel::NewLabel) + "'");
  return true;
}

}  // namespace

bool UltimatePowerLabel::IsWeaponTitle(std::string_view value) {
  if (value.empty()) return false;
  const std::string lower = Lower(value);
  // Matches anywhere in the text and in either case, so "WEAPONS" counts. The spelling "tecnique"
  // needs its own entry, as it is not part of "technique".
  for (std::string_view word : {"weapon", "technique", "tecnique"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

bool UltimatePowerLabel::TryRename(GameObject& root, const UpgradeUI& ui, std::string_view caller) {
  bool renamed = false;
  std::vector<Text*> texts;
  root.GetComponentsInChildren(texts, true);
  // Plain texts first, the row's own value and price left alone.
  for (Text* text : texts) {
    if (dynamic_cast<AdvancedText*>(text)) continue;
    if (ui.Value.Is(text) || ui.Price.Is(text)) continue;
    // Retitle stands left of the || so that it runs for every text; the other way round, the first
    // success would skip the rest.
    renamed = Retitle(*text, caller, "") || renamed;
  }
  for (Text* text : texts)
    if (dynamic_cast<AdvancedText*>(text))
      renamed = Retitle(*text, caller, "advanced text ") || renamed;
  return renamed;
}

void UltimatePowerLabel::Apply(const UpgradeUI* ui, std::string_view caller) {
  if (!ui) {
    Log::Error(Prefix(caller) + "weaponTecnique UpgradeUI is null — assign in Inspector");
    return;
  }
  GameObject& row = ui->gameObject();
  bool renamed = TryRename(row, *ui, caller);
  // The parent's search also takes in the row's siblings, whose titles may match too, so it is
  // kept as a second choice.
  if (!renamed)
    if (Transform* parent = row.transform().parent())
      renamed = TryRename(parent->gameObject(), *ui, caller);
  if (!renamed)
    Log::Error(Prefix(caller) + "no 'Weapon/Technique' label found under " + row.name +
               " or its parent — rename manually in the scene (see SETUP_GUIDE.md)");
}

}  // namespace kf
