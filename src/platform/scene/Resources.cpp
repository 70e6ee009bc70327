/*
 * Turns resource paths into files under the content root and keeps the templates parsed from them.
 * LookUp judges a path without logging; Resolve turns its outcome into a file or an error line,
 * Exists into a plain yes or no. On a cache miss, Load reads through ReadText, which relies on
 * Resolve. Changing the root also unloads, because cached entries are keyed by resource path
 * alone.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"

namespace kf {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = KERBFIST_DEFAULT_CONTENT_DIR;
  return root;
}

// Owns the templates whose raw pointers Load returns. The transparent std::less<> lets find take a
// string_view without building a string.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
  return cache;
}

unsigned generation = 0;

// A resource path is plain names joined by '/': nothing absolute, no "..".
bool IsPlainRelative(std::string_view path) {
  // A backslash is refused everywhere because Windows treats it as a separator, and a null
  // character would cut the name short in system calls.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  const std::filesystem::path parsed(path);
  // A trailing slash shows up as an empty last part: "items/" splits into "items" and "".
  for (const auto& part : parsed)
    if (part == ".." || part == "." || part.empty()) return false;
  // Catches a Windows drive prefix such as "C:", which passes the character checks above.
  return !parsed.has_root_path();
}

// Where a resource path leads: the file, or why it leads nowhere.
enum class Lookup { Found, NotPlain, OutsideContent, Missing };
struct LookedUp {
  Lookup outcome;
  std::filesystem::path file;
};

LookedUp LookUp(std::string_view path, std::string_view extension) {
  if (!IsPlainRelative(path)) return {Lookup::NotPlain, {}};
  std::error_code error;
  const auto root = std::filesystem::weakly_canonical(Root(), error);
  // weakly_canonical accepts a path whose end does not exist, so an absent file can still be told
  // apart as Missing below.
  auto file = std::filesystem::weakly_canonical(
      Root() / (std::string(path) + std::string(extension)), error);
  // Links inside content/ must not lead out of it either.
  const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // Compared part by part, not as text: with root /a/content, /a/content/x.json matches to the
  // root's end, while /a/content2/x.json stops at "content2".
  if (error || rootEnd != root.end()) return {Lookup::OutsideContent, {}};
  // A folder of that name counts as missing too.
  if (!std::filesystem::is_regular_file(file, error)) return {Lookup::Missing, file};
  return {Lookup::Found, file};
}

}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
  Root() = std::move(root);
  Unload();
}

const std::filesystem::path& Resources::ContentRoot() { return Root(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::string_view extension) {
  const LookedUp found = LookUp(path, extension);
  switch (found.outcome) {
    case Lookup::Found:
      return found.file;
    case Lookup::NotPlain:
      Log::Error("[Resources] refused resource path \"" + std::string(path) +
                 "\": it must be a name inside the content folder");
      break;
    case Lookup::OutsideContent:
      Log::Error("[Resources] refused resource path \"" + std::string(path) +
                 "\": it leads outside the content folder");
      break;
    case Lookup::Missing:
      Log::Error("[Resources] no resource at \"" + std::string(path) + "\" (" +
                 found.file.string() + ")");
      break;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
  return LookUp(path, extension).outcome == Lookup::Found;
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
  const auto file = Resolve(path, extension);
  if (!file) return std::nullopt;
  // Binary mode keeps the bytes as stored, with no line-end translation.
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error("[Resources] cannot read \"" + file->string() + "\"");
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file only sets the fail state of `text`, and the result is an empty string.
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Resources::LoadAllSprites(std::string_view path) {
  // A missing image is the caller's to report, so it is looked for quietly.
  std::error_code error;
  if (!IsPlainRelative(path) ||
      !std::filesystem::is_regular_file(Root() / (std::string(path) + ".png"), error))
    return {};
  return {std::string(path)};
}

const Template* Resources::Load(std::string_view path) {
  auto& cache = Cache();
  // A stored null counts as found, so a path that failed is not read or logged again until Unload.
  if (auto found = cache.find(path); found != cache.end()) return found->second.get();
  std::unique_ptr<Template> loaded;
  if (const auto text = ReadText(path))
    loaded = Template::Parse(*text, std::string(path) + ".json");
  // Taken before the move below, which leaves `loaded` empty.
  const Template* result = loaded.get();
  cache.emplace(std::string(path), std::move(loaded));
  return result;
}

void Resources::Unload() {
  // Destroys the templates, so pointers obtained from Load must not be used after this.
  Cache().clear();
  ++generation;
  Fields::ForgetReports();  // reloaded content tells its unknown fields again
}

unsigned Resources::Generation() { return generation; }

}  // namespace kf
