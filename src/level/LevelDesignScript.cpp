/*
 * Fills a level's layout from its authored fields and reports what in it is out of range or names
 * an unknown template. ReadFields stores the values without judging them. CheckLoadedLevelLayout,
 * which needs a layout already read, loads the templates it names and hands the known ones to
 * CheckLevelLayout, where a LayoutCheck gathers the problems. The checks leave the layout as it
 * is; what follows from a problem is up to the caller.
 */
#include "level/LevelDesignScript.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Resources.h"
#include "progression/Config.h"

namespace kf {
namespace {

StillEnemy ReadStillEnemy(const Fields& fields) {
  StillEnemy still;
  fields.Read("_enemy", still._enemy);
  fields.Read("_position", still._position);
  return still;
}

// Fills the authored lists only; the handle lists with the underscore stay empty until the enemies
// are created. The keys, "waweEnemies" included, must match the layout files letter for letter.
Wave ReadWave(const Fields& fields) {
  Wave wave;
  fields.Read("_maxSpawnEnemyCount", wave._maxSpawnEnemyCount);
  for (const Fields& still : fields.Elements("stillEnemies"))
    wave.stillEnemies.push_back(ReadStillEnemy(still));
  fields.Read("waweEnemies", wave.waweEnemies);
  fields.Read("bossEnemies", wave.bossEnemies);
  fields.Read("_endPoint", wave._endPoint);
  return wave;
}

GiveWeapon ReadGiveWeapon(const Fields& fields) {
  GiveWeapon give;
  fields.Read("_weapon", give._weapon);
  fields.Read("_percent", give._percent);
  return give;
}

DropCrate ReadDropCrate(const Fields& fields) {
  DropCrate crate;
  fields.Read("_bananaChance", crate._bananaChance);
  fields.Read("_weapons", crate._weapons);
  fields.Read("_spawnChance", crate._spawnChance);
  return crate;
}

PropSpot ReadProp(const Fields& fields) {
  PropSpot prop;
  fields.Read("_position", prop._position);
  return prop;
}

LyingWeapon ReadLyingWeapon(const Fields& fields) {
  LyingWeapon lying;
  fields.Read("_weapon", lying._weapon);
  fields.Read("_position", lying._position);
  return lying;
}

// Collects the problems of one layout, each with the file and the field.
class LayoutCheck {
 public:
  LayoutCheck(const LevelDesignScript& layout, const std::vector<std::string>& knownEnemies)
      : layout_(layout), knownEnemies_(knownEnemies) {}

  std::vector<std::string> Run() {
    CheckWaves();
    CheckCrates();
    CheckWeapons();
    // A member is not moved out by a plain return, hence the explicit move. It empties the list,
    // so each LayoutCheck is run once.
    return std::move(problems_);
  }

 private:
  void Report(const std::string& field, const std::string& problem) {
    // A layout that was not read from fields has no source and is called "layout" in the message.
    const std::string source = layout_._source.empty() ? std::string("layout") : layout_._source;
    std::string text = "[LevelDesignScript] " + Fields::Place(source, field) + " " + problem;
    Log::Error(text);
    // The text is moved only after it has been logged, so the log and the caller get the same
    // words.
    problems_.push_back(std::move(text));
  }

  // Indexes count from 0, as in the file's arrays: "_waves[1]" is the second wave.
  static std::string At(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
  }

  // Names must match exactly. Each place that uses an unknown name gets its own report, so the
  // designer sees every field to change.
  void CheckEnemy(const std::string& field, const std::string& name) {
    if (std::find(knownEnemies_.begin(), knownEnemies_.end(), name) == knownEnemies_.end())
      Report(field, "names the unknown enemy template \"" + name + "\"");
  }

  void CheckWaves() {
    if (layout_._waves.empty()) {
      Report("_waves", "is empty — the level has no waves to clear");
      // With no waves the checks below would only say the same thing again.
      return;
    }
    // Does not return: two waves without enemies give three reports, this one and one for each
    // wave.
    if (layout_.EnemyCount() == 0)
      Report("_waves", "hold no enemies at all — the level has nothing to win");
    for (size_t w = 0; w < layout_._waves.size(); ++w) {
      const Wave& wave = layout_._waves[w];
      const std::string at = At("_waves", w);
      if (!wave.HasEnemies()) Report(at, "has no enemies — it is cleared as soon as it starts");
      // The cap limits wave enemies only, so it is left unchecked in a wave without them.
      if (!wave.waweEnemies.empty() && wave._maxSpawnEnemyCount < 1)
        Report(at + "._maxSpawnEnemyCount",
               "is " + std::to_string(wave._maxSpawnEnemyCount) + ", below 1 — counts as 1");
      for (size_t i = 0; i < wave.stillEnemies.size(); ++i)
        CheckEnemy(At(at + ".stillEnemies", i) + "._enemy", wave.stillEnemies[i]._enemy);
      for (size_t i = 0; i < wave.waweEnemies.size(); ++i)
        CheckEnemy(At(at + ".waweEnemies", i), wave.waweEnemies[i]);
      for (size_t i = 0; i < wave.bossEnemies.size(); ++i)
        CheckEnemy(At(at + ".bossEnemies", i), wave.bossEnemies[i]);
    }
  }

  void CheckCrates() {
    // Without a drop chance no crate falls and the other crate fields do not matter. Past this
    // line the chance is at least 1, so its own check below can only find a value above 100.
    if (layout_._dropPercent <= 0) return;
    if (layout_._dropCratefreqSecond <= 0)
      Report("_dropCratefreqSecond", "is 0 or below while crates drop — counts as 1 s");
    CheckPercent("_dropPercent", layout_._dropPercent);
    CheckPercent("_dropCrate._bananaChance", layout_._dropCrate._bananaChance);
    CheckPercent("_dropCrate._spawnChance", layout_._dropCrate._spawnChance);
    for (size_t i = 0; i < layout_._dropCrate._weapons.size(); ++i)
      CheckWeaponIndex(At("_dropCrate._weapons", i), layout_._dropCrate._weapons[i]);
  }

  void CheckWeapons() {
    for (size_t i = 0; i < layout_._giveWeapons.size(); ++i) {
      CheckWeaponIndex(At("_giveWeapons", i) + "._weapon", layout_._giveWeapons[i]._weapon);
      CheckPercent(At("_giveWeapons", i) + "._percent", layout_._giveWeapons[i]._percent);
    }
    for (size_t i = 0; i < layout_._lyingWeapons.size(); ++i)
      CheckWeaponIndex(At("_lyingWeapons", i) + "._weapon", layout_._lyingWeapons[i]._weapon);
  }

  // Index 0 is refused as well. The upper bound follows the table's size while the message's "1 to
  // 7" is fixed text, so a change to the table means changing both.
  void CheckWeaponIndex(const std::string& field, int index) {
    if (index < 1 || index >= static_cast<int>(Config::WeaponNames.size()))
      Report(field, "is " + std::to_string(index) + ", not a weapon (1 to 7)");
  }

  // Both ends are allowed: 0 and 100 pass, -1 and 101 are reported.
  void CheckPercent(const std::string& field, int percent) {
    if (percent < 0 || percent > 100)
      Report(field, "is " + std::to_string(percent) + ", not 0 to 100");
  }

  // Both are references, so the layout and the names must outlive the check; CheckLevelLayout uses
  // it within a single expression.
  const LevelDesignScript& layout_;
  const std::vector<std::string>& knownEnemies_;
  std::vector<std::string> problems_;
};

}  // namespace

// The list entries are appended to what is there, so this is meant to run once on a fresh
// component; a second run would double the waves and the props.
void LevelDesignScript::ReadFields(const Fields& fields) {
  _source = fields.source();
  fields.Read("_level", _level);
  fields.Read("_specialBossScene", _specialBossScene);
  for (const Fields& give : fields.Elements("_giveWeapons"))
    _giveWeapons.push_back(ReadGiveWeapon(give));
  fields.Read("_dropPercent", _dropPercent);
  fields.Read("_dropCratefreqSecond", _dropCratefreqSecond);
  fields.Read("_dropCreateDamage", _dropCreateDamage);
  // Without this block the crate keeps the defaults of its type.
  if (fields.Has("_dropCrate")) _dropCrate = ReadDropCrate(fields.Child("_dropCrate"));
  fields.Read("_down", _down);
  fields.Read("_up", _up);
  fields.Read("_startPoint", _startPoint);
  for (const Fields& wave : fields.Elements("_waves")) _waves.push_back(ReadWave(wave));
  for (const Fields& prop : fields.Elements("_props")) _props.push_back(ReadProp(prop));
  for (const Fields& lying : fields.Elements("_lyingWeapons"))
    _lyingWeapons.push_back(ReadLyingWeapon(lying));
}

// Counts the authored entries and not the created enemies, so the number does not fall as they are
// beaten.
int LevelDesignScript::EnemyCount() const {
  size_t count = 0;
  for (const Wave& wave : _waves)
    count += wave.stillEnemies.size() + wave.waweEnemies.size() + wave.bossEnemies.size();
  return static_cast<int>(count);
}

// Loads nothing itself and goes only by the names it is given, so a layout can be checked against
// any list.
std::vector<std::string> CheckLevelLayout(const LevelDesignScript& layout,
                                          const std::vector<std::string>& knownEnemies) {
  return LayoutCheck(layout, knownEnemies).Run();
}

std::vector<std::string> CheckLoadedLevelLayout(const LevelDesignScript& layout) {
  // The templates are loaded here and kept, so the waves that create these
  // enemies later find them parsed already; a missing one is named by the
  // loader, and the check then names the field that asked for it. A file that
  // is there but broken is named by the loader with what is wrong in it: it is
  // no unknown template, and the check says nothing more of it.
  std::vector<std::string> known;
  // Names already known are skipped, so a template shared by many waves is asked for once. A
  // missing one is not remembered and is tried again at each mention.
  auto consider = [&known](const std::string& name) {
    if (std::find(known.begin(), known.end(), name) != known.end()) return;
    // Existence is asked only after loading has failed, to tell a broken file from a missing one.
    if (Resources::Load(name) || Resources::Exists(name)) known.push_back(name);
  };
  for (const Wave& wave : layout._waves) {
    for (const StillEnemy& still : wave.stillEnemies) consider(still._enemy);
    for (const std::string& name : wave.waweEnemies) consider(name);
    for (const std::string& name : wave.bossEnemies) consider(name);
  }
  return CheckLevelLayout(layout, known);
}

void RegisterLevelDesignScript() { RegisterComponent<LevelDesignScript>("LevelDesignScript"); }

}  // namespace kf
