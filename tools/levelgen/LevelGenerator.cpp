#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Random.h"
#include "progression/Config.h"

namespace kf {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMapsPerChapter = 12;
constexpr int kMapGroups = Config::CityBaseLevelCount / kMapsPerChapter;  // 8
constexpr double kStreetLength = 54;
constexpr double kStreetDepth = 3;  // the strip runs from −3 to 3 across
constexpr double kArenaLeft = -4.5;
constexpr double kArenaRight = 5.5;

constexpr std::string_view kThugs[] = {"enemies/Thug1", "enemies/Thug2", "enemies/Thug3",
                                       "enemies/Thug4"};
constexpr std::string_view kBoss1 = "enemies/Boss1";
constexpr std::string_view kBoss2 = "enemies/Boss2";
constexpr std::string_view kCalmSpecialBoss = "enemies/ArenaBoss1";
constexpr std::string_view kDodgingSpecialBoss = "enemies/ArenaBoss2";
constexpr std::string_view kFinaleSpecialBoss = "enemies/ArenaBoss3";

// ---- numbers and JSON text -------------------------------------------------

// Whole numbers are written without a decimal part, the rest with one decimal.
Json Number(double value) {
  const double tenths = std::round(value * 10) / 10;
  if (tenths == std::floor(tenths)) return static_cast<int>(tenths);
  return tenths;
}

// A value in [lo, hi] in steps of a tenth.
double Tenths(Random& random, double lo, double hi) {
  const int a = static_cast<int>(std::lround(lo * 10));
  const int b = static_cast<int>(std::lround(hi * 10));
  return random.Range(a, b + 1) / 10.0;
}

Json Position(double x, double z) { return Json::array({Number(x), 0, Number(z)}); }

std::string Inline(const Json& value) {
  if (value.is_object()) {
    std::string text = "{";
    for (auto it = value.begin(); it != value.end(); ++it)
      text += (it == value.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + Inline(it.value());
    return text + "}";
  }
  if (value.is_array()) {
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Inline(value[i]);
    return text + "]";
  }
  return value.dump();
}

// Short records on one line, longer ones opened up, so a map reads like a table.
std::string Pretty(const Json& value, int indent) {
  const std::string inlined = Inline(value);
  if (!value.is_structured() || indent + inlined.size() <= 100 || value.empty()) return inlined;
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  std::string text = value.is_object() ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++i) {
    text += pad;
    if (value.is_object()) text += Json(it.key()).dump() + ": ";
    text += Pretty(it.value(), indent + 2);
    text += i + 1 < value.size() ? ",\n" : "\n";
  }
  return text + std::string(static_cast<size_t>(indent), ' ') + (value.is_object() ? "}" : "]");
}

std::string LayoutFile(const std::string& name, const Json& layout) {
  Json file;
  file["name"] = name;
  Json component = {{"type", "LevelDesignScript"}};
  component.update(layout);
  file["components"] = Json::array({component});
  return Pretty(file, 0) + "\n";
}

// ---- design rules ----------------------------------------------------------
//
// The enemies' own strength grows with the level number by itself (every
// level a few percent), so a map only has to add a little on top: the street
// grows slowly and smoothly over the 96 maps instead of restarting small in
// every chapter, which made neighbouring levels jump by half their win rate.
//
// Levels 97 to 192 replay the maps with half as many enemies again in each
// street wave. The late maps therefore hold more than map 1 (eight thugs to
// seven), so the crowd of level 97 (map 1's, one and a half times) is close to
// that of the levels before the finale, and the second pass grows at about
// the pace of the first.

// Where a map stands: its group of twelve (0 to 7) and its place in it (0 to 11).
struct MapPlace {
  int map;
  int group;
  int slot;
  // 0 on the first map, 1 on the last: how far into the designed maps.
  double Progress() const { return (map - 1) / double(Config::CityBaseLevelCount - 1); }
  bool ChapterEnd() const { return slot == kMapsPerChapter - 1; }
  bool MidChapterBoss() const { return slot == 5; }
  // The last map of all is the finale: the special boss in its arena.
  bool Finale() const { return map == Config::CityBaseLevelCount; }
  // Special boss arenas: the eighth map of every second group, and the finale.
  bool SpecialArena() const { return (slot == 7 && group % 2 == 1) || Finale(); }
};

// Thugs of the street waves: seven on maps 1 to 40, eight from map 41 on
// (the enemies' own growth makes the later fights long enough). A map with a
// boss gives up one thug for it: the boss is calm enough to count for about
// one more of the crowd, and a boss map with fewer thugs was easier than its
// neighbours for a good player and harder for a weak one. A chapter's first
// map is no breather, since a sudden easy level is followed by a sudden hard one.
constexpr int kThugsGivenUpForABoss = 1;

// The calm special boss of map 44 (kept calm for a weak player on Easy) is won
// by nearly every "average" player on Insane, while the streets beside it are won
// about one time in three there: the level after the arena fell by some seventy
// points. The three maps after it ease back into the street instead, each a
// little harder than the one before: map 45 one thug fewer and its last wave
// one at a time, map 46 its last wave one at a time, map 47 one thug fewer.
// Map 48's boss sets how far the weak player's curve may have risen by then, so
// the ease ends there. (After map 20 the hard difficulties still win the streets.)
constexpr int kLastCalmArena = 44;

// The dodging special boss of maps 68 and 92 is won by the "average" player on
// Hard (map 68) and on Normal (map 92) some forty points more often than the
// street after it, while the expert on Insane (68) and on Hard (92) finds the
// arena harder than the streets beside it. Whatever lifts the expert's street
// after the arena deepens that dip, so the ease must fall on the weaker player:
// a thug fewer in the middle of the street lifted the "average" player's win
// rate there by about 25 points and the expert's by about 15, where the last
// wave one at a time did the opposite. So the first street after such an arena
// gives up one thug of its third wave, and the second street one thug more, so
// that the fall into the street after them stays within bounds: map 94 one of
// its last wave, map 70 its thug ahead. The loop multiplies a wave's entering
// thugs by one and a half, rounding down, so a wave of two thinned to one loses
// two of its three there; with its last wave thinned, level 166 (map 70 again)
// stood 29 points above level 167 for the expert on Easy, while the thug ahead
// is one thug in the loop as well.
struct ThinnedStreet {
  int map;
  int wave;  // counted from 0
};
constexpr ThinnedStreet kThinnedStreets[] = {{69, 2}, {70, 0}, {93, 2}, {94, 3}};

struct StreetEase {
  int thugsFewer = 0;
  bool lastWaveOneAtATime = false;
  // The wave (counted from 0) that gives up one of its share of the thugs, or none.
  int thinnedWave = -1;
};

StreetEase EaseAfterAnArena(const MapPlace& place) {
  switch (place.map - kLastCalmArena) {
    case 1:
      return {.thugsFewer = 1, .lastWaveOneAtATime = true};
    case 2:
      return {.lastWaveOneAtATime = true};
    case 3:
      return {.thugsFewer = 1};
    default:
      break;
  }
  for (const ThinnedStreet& street : kThinnedStreets)
    if (place.map == street.map) return {.thinnedWave = street.wave};
  return {};
}

// The thugs of a street, but for the one a thinned wave gives up.
int StreetThugs(const MapPlace& place, const StreetEase& ease) {
  int thugs = static_cast<int>(std::lround(7 + 1.2 * place.Progress()));
  if (place.MidChapterBoss() || place.ChapterEnd()) thugs -= kThugsGivenUpForABoss;
  return thugs - ease.thugsFewer;
}

// Two street waves on the first third of the maps (1–32), three on the next, four on the last.
int StreetWaves(const MapPlace& place) {
  return 2 + place.map * 3 / (Config::CityBaseLevelCount + 1);
}

// At most two thugs at once on the first half of the maps, then three.
int SpawnCap(const MapPlace& place) { return place.Progress() < 0.5 ? 2 : 3; }

// Thug tiers 1 to 4 differ in how often they attack, guard and grab. The mix
// moves up evenly with the maps: the share of a tier grows as the one below
// it gives way, so no map brings a whole new tier at once. The shares are
// dealt out exactly rather than drawn, the tougher thugs last: a map that drew
// a tough hand by chance stood out from its neighbours.
class ThugDealer {
 public:
  ThugDealer(const MapPlace& place, int thugs) : reach_(3 * place.Progress()), thugs_(thugs) {}
  std::string Next() {
    const double share = (dealt_++ + 0.5) / std::max(1, thugs_);
    const int tier = std::min(4, 1 + static_cast<int>(reach_ + share));
    return std::string(kThugs[tier - 1]);
  }

 private:
  double reach_;
  int thugs_;
  int dealt_ = 0;
};

// Weapons 1 (bat) to 7 (gun) come into the street as the maps go on.
int HighestWeapon(const MapPlace& place) { return std::min(7, 2 + (place.map - 1) / 16); }

int PickWeapon(Random& random, const MapPlace& place) {
  return random.Range(1, HighestWeapon(place) + 1);
}

// The special boss of the first two arenas is calm; from the third on it
// dodges a blow in five and attacks more often. The street crowds grow over
// the maps (more waves, tougher tiers, more at once) while an arena stays one
// boss and its crew, so with the calm boss everywhere the later arenas were far
// easier than the streets around them. The finale's boss dodges a blow in
// about seven: the one in five left a player with every upgrade no chance to
// finish the game on Insane.
std::string SpecialBoss(const MapPlace& place) {
  if (place.Finale()) return std::string(kFinaleSpecialBoss);
  return std::string(place.map <= Config::CityBaseLevelCount / 2 ? kCalmSpecialBoss
                                                                 : kDodgingSpecialBoss);
}

std::string ChapterBoss(const MapPlace& place) {
  return std::string(place.group < kMapGroups / 2 ? kBoss1 : kBoss2);
}

Json StillEnemy(const std::string& enemy, double x, double z) {
  return {{"_enemy", enemy}, {"_position", Position(x, z)}};
}

Json WaveRecord(int cap, const Json& still, const Json& wave, const Json& bosses, double endPoint) {
  return {{"_maxSpawnEnemyCount", cap},
          {"stillEnemies", still},
          {"waweEnemies", wave},
          {"bossEnemies", bosses},
          {"_endPoint", Number(endPoint)}};
}

// A street wave of `thugs`: most enter from the edges, in a map's first wave
// one stands ahead in its stretch of street, and on the sixth map of a group a
// boss finishes the last wave. Every map has its thug ahead: one standing
// alone is met alone, which made the maps that drew more of them easier.
Json StreetWave(Random& random, ThugDealer& dealer, const MapPlace& place, const StreetEase& ease,
                int index, int regularWaves, int thugs, double from, double to) {
  const bool lateWave = index == regularWaves - 1;
  Json still = Json::array();
  if (index == 0 && thugs > 1) {
    still.push_back(
        StillEnemy(dealer.Next(), Tenths(random, -2.5, 2.5), Tenths(random, from + 4, to - 2)));
    --thugs;
  }
  Json wave = Json::array();
  for (int i = 0; i < thugs; ++i) wave.push_back(dealer.Next());
  Json bosses = Json::array();
  if (lateWave && place.MidChapterBoss()) bosses.push_back(ChapterBoss(place));
  const int cap = lateWave && ease.lastWaveOneAtATime ? 1 : SpawnCap(place);
  return WaveRecord(std::min(thugs, cap), still, wave, bosses, to);
}

// The chapter's last map ends with its boss alone.
Json BossWave(const MapPlace& place, double endPoint) {
  return WaveRecord(1, Json::array(), Json::array(), Json::array({ChapterBoss(place)}), endPoint);
}

// How many weapons the enemies are handed, how often crates drop and what they
// hold are the same on every map (only the chance of a handed weapon grows):
// drawn per map, they made some maps much easier than the ones beside them.
Json GiveWeapons(Random& random, const MapPlace& place) {
  Json list = Json::array();
  if (place.map < 2) return list;
  for (int i = 0; i < 2; ++i)
    list.push_back(
        {{"_weapon", PickWeapon(random, place)}, {"_percent", 15 + (place.map - 1) / 4}});
  return list;
}

void AddCrates(Json& layout, Random& random, const MapPlace& place) {
  const bool crates = place.map >= 4;
  layout["_dropPercent"] = crates ? 25 : 0;
  layout["_dropCratefreqSecond"] = crates ? 7 : 1;
  layout["_dropCreateDamage"] = 6;
  Json weapons = Json::array();
  if (crates)
    for (int i = 0; i < 2; ++i) weapons.push_back(PickWeapon(random, place));
  layout["_dropCrate"] = {
      {"_bananaChance", crates ? 38 : 0}, {"_weapons", weapons}, {"_spawnChance", crates ? 45 : 0}};
}

// Props near the kerbs and weapons on the road, one to a stretch of street so
// they spread along its length.
// An arena is small: two props, and three weapons, since a weapon is the best
// answer to the special boss.
void AddStreetThings(Json& layout, Random& random, const MapPlace& place, double from, double to) {
  const bool arena = place.SpecialArena();
  const int props = arena ? 2 : 3 + place.slot / 3;
  const int weapons = arena ? 3 : 2 + (place.group >= 3 ? 1 : 0);
  Json propList = Json::array();
  for (int i = 0; i < props; ++i) {
    const double stretch = (to - from) / props;
    const double side = random.CoinFlip() ? -1 : 1;
    propList.push_back({{"_position", Position(side * Tenths(random, 1.5, 2.5),
                                               Tenths(random, from + stretch * i + 1,
                                                      from + stretch * (i + 1) - 1))}});
  }
  // A street's weapons lie beyond its first stretch: the first blows of a
  // level are the fighter's own, and a weapon at the start would turn the
  // first press of punch into picking it up.
  const double weaponsFrom = arena ? from : from + 8;
  Json weaponList = Json::array();
  for (int i = 0; i < weapons; ++i) {
    const double stretch = (to - weaponsFrom) / weapons;
    weaponList.push_back({{"_weapon", PickWeapon(random, place)},
                          {"_position", Position(Tenths(random, -2.5, 2.5),
                                                 Tenths(random, weaponsFrom + stretch * i + 2,
                                                        weaponsFrom + stretch * (i + 1) - 2))}});
  }
  layout["_props"] = propList;
  layout["_lyingWeapons"] = weaponList;
}

Json Frame(int level, bool specialArena, double startPoint) {
  Json layout;
  layout["_level"] = level;
  layout["_specialBossScene"] = specialArena;
  layout["_up"] = Number(-kStreetDepth);
  layout["_down"] = Number(kStreetDepth);
  layout["_startPoint"] = Number(startPoint);
  return layout;
}

Json StreetMap(Random& random, const MapPlace& place) {
  Json layout = Frame(place.map, false, -5);
  layout["_giveWeapons"] = GiveWeapons(random, place);
  AddCrates(layout, random, place);
  const int regularWaves = StreetWaves(place);
  const int allWaves = regularWaves + (place.ChapterEnd() ? 1 : 0);
  const StreetEase ease = EaseAfterAnArena(place);
  const int thugs = StreetThugs(place, ease);
  ThugDealer dealer(place, thugs - (ease.thinnedWave >= 0 ? 1 : 0));
  Json waves = Json::array();
  for (int i = 0; i < allWaves; ++i) {
    const double from = kStreetLength * i / allWaves;
    const double to = kStreetLength * (i + 1) / allWaves;
    // The thugs are shared out evenly, the later waves taking the odd ones.
    const int share = thugs / regularWaves + (i >= regularWaves - thugs % regularWaves ? 1 : 0) -
                      (i == ease.thinnedWave ? 1 : 0);
    waves.push_back(i < regularWaves
                        ? StreetWave(random, dealer, place, ease, i, regularWaves, share, from, to)
                        : BossWave(place, to));
  }
  layout["_waves"] = waves;
  AddStreetThings(layout, random, place, 0, kStreetLength);
  return layout;
}

// In the arena every enemy fights with the special boss's strength, so its
// crew is two of the calmest thugs, one at a time: a bigger or tougher crew
// ended a lost fight on the loop levels within seconds.
constexpr int kArenaCrew = 2;

// A fixed arena: the boss's crew first, then the special boss standing in the middle.
Json SpecialArenaMap(Random& random, const MapPlace& place) {
  Json layout = Frame(place.map, true, kArenaLeft);
  layout["_giveWeapons"] = GiveWeapons(random, place);
  AddCrates(layout, random, place);
  Json crew = Json::array();
  for (int i = 0; i < kArenaCrew; ++i) crew.push_back(std::string(kThugs[0]));
  Json waves = Json::array();
  waves.push_back(WaveRecord(1, Json::array(), crew, Json::array(), kArenaRight));
  waves.push_back(WaveRecord(1, Json::array({StillEnemy(SpecialBoss(place), 0, 3.5)}),
                             Json::array(), Json::array(), kArenaRight));
  layout["_waves"] = waves;
  AddStreetThings(layout, random, place, kArenaLeft + 1, kArenaRight - 1);
  return layout;
}

// ---- tutorials -------------------------------------------------------------

Json TutorialWave(int cap, const Json& still, int thugs, double endPoint) {
  Json wave = Json::array();
  for (int i = 0; i < thugs; ++i) wave.push_back(std::string(kThugs[0]));
  return WaveRecord(cap, still, wave, Json::array(), endPoint);
}

Json TutorialFrame() {
  Json layout = Frame(1, false, -5);
  layout["_giveWeapons"] = Json::array();
  layout["_dropPercent"] = 0;
  layout["_dropCratefreqSecond"] = 1;
  layout["_dropCreateDamage"] = 6;
  layout["_dropCrate"] = {{"_bananaChance", 0}, {"_weapons", Json::array()}, {"_spawnChance", 0}};
  return layout;
}

// First fights, one thug at a time.
Json Tutorial1() {
  Json layout = TutorialFrame();
  layout["_waves"] = Json::array({TutorialWave(1, Json::array(), 2, 15)});
  layout["_props"] = Json::array({{{"_position", Position(2, 9)}}});
  layout["_lyingWeapons"] = Json::array();
  return layout;
}

// A thug waiting ahead, then two at a time.
Json Tutorial2() {
  Json layout = TutorialFrame();
  layout["_waves"] = Json::array(
      {TutorialWave(1, Json::array(), 2, 15),
       TutorialWave(2, Json::array({StillEnemy(std::string(kThugs[0]), 1, 22)}), 2, 30)});
  layout["_props"] =
      Json::array({{{"_position", Position(2, 9)}}, {{"_position", Position(-2, 24)}}});
  layout["_lyingWeapons"] = Json::array();
  return layout;
}

// A bat on the road for the weapon hint, and a tougher thug at the end.
Json Tutorial3() {
  Json layout = TutorialFrame();
  Json last = TutorialWave(2, Json::array(), 3, 30);
  last["waweEnemies"].push_back(std::string(kThugs[1]));
  layout["_waves"] = Json::array({TutorialWave(1, Json::array(), 2, 15), last});
  layout["_props"] =
      Json::array({{{"_position", Position(-2, 12)}}, {{"_position", Position(2, 25)}}});
  layout["_lyingWeapons"] = Json::array({{{"_weapon", 1}, {"_position", Position(0.5, 6)}}});
  return layout;
}

}  // namespace

std::map<std::string, std::string> GenerateLevelContent(std::uint64_t seed) {
  std::map<std::string, std::string> files;
  for (int map = 1; map <= Config::CityBaseLevelCount; ++map) {
    // Each map draws from its own stream, so editing one rule for one map
    // leaves the others as they were.
    Random random(seed * 1000003u + static_cast<std::uint64_t>(map));
    const MapPlace place{map, (map - 1) / kMapsPerChapter, (map - 1) % kMapsPerChapter};
    const Json layout =
        place.SpecialArena() ? SpecialArenaMap(random, place) : StreetMap(random, place);
    const std::string name = "Level" + std::to_string(map);
    files["Levels/" + name + ".json"] = LayoutFile(name, layout);
  }
  files["Levels/Tutorial1.json"] = LayoutFile("Tutorial1", Tutorial1());
  files["Levels/Tutorial2.json"] = LayoutFile("Tutorial2", Tutorial2());
  files["Levels/Tutorial3.json"] = LayoutFile("Tutorial3", Tutorial3());
  return files;
}

const std::vector<std::string>& LevelEnemyTemplates() {
  static const std::vector<std::string> names = {std::string(kThugs[0]),
                                                 std::string(kThugs[1]),
                                                 std::string(kThugs[2]),
                                                 std::string(kThugs[3]),
                                                 std::string(kBoss1),
                                                 std::string(kBoss2),
                                                 std::string(kCalmSpecialBoss),
                                                 std::string(kDodgingSpecialBoss),
                                                 std::string(kFinaleSpecialBoss)};
  return names;
}

}  // namespace kf
