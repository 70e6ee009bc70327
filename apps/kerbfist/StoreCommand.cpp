/*
 * Lists, reads, changes and resets the save data, which is split between a protected and a plain
 * store. AddStoreCommand declares the subcommands; the callback of the chosen one runs its handler
 * once the command line is parsed and leaves 0 or 1 in exitCode. list and get go through
 * OpenForReading, set through Open. set settles store, type, value and range before it opens
 * anything, so a refused request leaves the save data untouched. reset works on the files
 * themselves and opens no store.
 */
#include "StoreCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/MoveAside.h"
#include "platform/storage/SaveStores.h"
#include "progression/KeyCatalog.h"

namespace kf {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// The parser writes into these fields through references. At most one type flag and one store flag
// can be set, since AddStoreCommand makes them exclude each other; with none set, the key
// catalogue has to supply the answer.
struct SetRequest {
  std::string key;
  std::string value;
  bool asInt = false, asFloat = false, asText = false;
  bool toPlain = false, toProtected = false;
  bool force = false;
};

// Returns the failure code, so a handler can report and leave in one statement.
int Fail(const std::string& message) {
  fmt::print(stderr, "kerbfist store: {}\n", message);
  return kFailed;
}

// For set and reset, which change data; the reading commands call Resolve alone and so skip
// Ensure.
std::optional<DataDirectory> UsableDirectory(const std::string& dataDir) {
  auto directory = DataDirectory::Resolve(dataDir);
  if (!directory || !directory->Ensure()) return std::nullopt;
  return directory;
}

// Both stores with their files, or nothing: the command never works on memory alone.
std::optional<SaveStores> Open(const std::string& dataDir) {
  auto directory = UsableDirectory(dataDir);
  if (!directory) return std::nullopt;
  SaveStores stores = SaveStores::Open(*directory);
  // Without this check a set on stores held in memory would report success and lose the value at
  // exit.
  if (!stores.ArePersistent()) return std::nullopt;
  return stores;
}

// Read-only commands change nothing: no folder, key or database is created and
// nothing damaged is moved aside; a problem is reported and the command fails.
std::optional<SaveStores> OpenForReading(const std::string& dataDir) {
  const auto directory = DataDirectory::Resolve(dataDir);
  if (!directory) return std::nullopt;
  return SaveStores::OpenForReading(*directory);
}

int UnusableDirectory(const std::string& dataDir) {
  // An empty dataDir means the default folder, so there is no path from the user to show.
  return Fail("cannot use the data directory" + (dataDir.empty() ? std::string() : " " + dataDir));
}

int List(const std::string& dataDir) {
  auto stores = OpenForReading(dataDir);
  if (!stores) return UnusableDirectory(dataDir);
  const auto row = [](std::string_view store, std::string_view key, std::string_view type,
                      std::string_view value) {
    // The widths are minimums: a key longer than 24 characters is printed whole and pushes the
    // rest of its row to the right.
    fmt::print("{:<10} {:<24} {:<6} {}\n", store, key, type, value);
  };
  row("STORE", "KEY", "TYPE", "VALUE");
  for (const auto& entry : stores->protectedStore->Entries())
    row("protected", entry.key, TypeName(TypeOf(entry.value)), ValueText(entry.value));
  for (const auto& entry : stores->plain->Entries())
    row("plain", entry.key, TypeName(TypeOf(entry.value)), ValueText(entry.value));
  return kOk;
}

// The protected store is searched first, so its value wins if a key is in both. Going through the
// entries keeps the type each value was stored with, so the caller need not know it.
std::optional<StoredValue> FindValue(const SaveStores& stores, const std::string& key) {
  for (const auto& entry : stores.protectedStore->Entries())
    if (entry.key == key) return entry.value;
  for (const auto& entry : stores.plain->Entries())
    if (entry.key == key) return entry.value;
  return std::nullopt;
}

int Get(const std::string& dataDir, const std::string& key) {
  if (key.empty()) return Fail("the key is empty");
  auto stores = OpenForReading(dataDir);
  if (!stores) return UnusableDirectory(dataDir);
  const auto value = FindValue(*stores, key);
  if (!value) return Fail("no value stored under " + key);
  fmt::print("{}\n", ValueText(*value));
  return kOk;
}

// The whole text must be the number; a float must be finite.
std::optional<StoredValue> ParseValue(const std::string& text, StoredType type) {
  // Text is taken as it stands, the empty string included.
  if (type == StoredType::Text) return StoredValue(text);
  const char* end = text.data() + text.size();
  if (type == StoredType::Int) {
    std::int32_t integer = 0;
    const auto [ptr, error] = std::from_chars(text.data(), end, integer);
    // from_chars accepts neither leading spaces nor a plus sign. "12x" parses 12 but stops at the
    // x, so ptr != end; "3000000000" does not fit 32 bits and sets error, as does an empty text.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return StoredValue(integer);
  }
  float real = 0;
  const auto [ptr, error] = std::from_chars(text.data(), end, real);
  // from_chars also reads "inf" and "nan" without an error, hence the separate isfinite test.
  if (error != std::errc() || ptr != end || !std::isfinite(real)) return std::nullopt;
  return StoredValue(real);
}

std::optional<StoredType> RequestedType(const SetRequest& request) {
  if (request.asInt) return StoredType::Int;
  if (request.asFloat) return StoredType::Float;
  if (request.asText) return StoredType::Text;
  return std::nullopt;
}

// Why the game would not take `value` under `key` as it is, if it would not.
std::optional<std::string> OutOfRange(const std::string& key, const StoredValue& value) {
  const auto range = AllowedRange(key);
  const auto* integer = std::get_if<std::int32_t>(&value);
  // Only integers are checked: get_if gives null for a float or a text, and those pass, as does a
  // key with no range.
  if (!range || !integer || range->Holds(*integer)) return std::nullopt;
  return key + " " + std::to_string(*integer) + " is outside what the game reads (" +
         RangeText(*range) + "); give --force to store it anyway";
}

KeyStore RequestedStore(const SetRequest& request) {
  if (request.toPlain) return KeyStore::Plain;
  if (request.toProtected) return KeyStore::Protected;
  return KeyStore::Unknown;
}

// The two stores report success differently: a protected setter returns it directly, while for the
// plain store the result is that of the Save that follows the setter.
bool Write(SaveStores& stores, KeyStore store, const std::string& key, const StoredValue& value) {
  if (store == KeyStore::Protected) {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
      return stores.protectedStore->SetInt(key, *integer);
    if (const auto* real = std::get_if<float>(&value))
      return stores.protectedStore->SetFloat(key, *real);
    // With integer and float ruled out, text is what remains; std::get would throw on any other
    // alternative.
    return stores.protectedStore->SetString(key, std::get<std::string>(value));
  }
  if (const auto* integer = std::get_if<std::int32_t>(&value))
    stores.plain->SetInt(key, *integer);
  else if (const auto* real = std::get_if<float>(&value))
    stores.plain->SetFloat(key, *real);
  else
    stores.plain->SetString(key, std::get<std::string>(value));
  return stores.plain->Save();
}

int Set(const std::string& dataDir, const SetRequest& request) {
  if (request.key.empty()) return Fail("the key is empty");
  const KeyOwner owner = OwnerOfKey(request.key);
  const KeyStore asked = RequestedStore(request);
  // A key the catalogue does not know needs an explicit store, so a mistyped name is refused
  // instead of being saved as a new key.
  if (owner.store == KeyStore::Unknown && asked == KeyStore::Unknown)
    return Fail("unknown key " + request.key + ": give --plain or --protected to store it anyway");
  // Naming the store a known key already belongs to is accepted; only the other one is refused.
  if (owner.store != KeyStore::Unknown && asked != KeyStore::Unknown && asked != owner.store)
    return Fail(request.key + " belongs to the " + std::string(KeyStoreName(owner.store)) +
                " store");
  // A flag comes before the catalogue's type, so that the check below can catch a contradiction. A
  // known type needs no flag.
  const auto type = RequestedType(request) ? RequestedType(request) : owner.type;
  if (!type) return Fail("give the type of " + request.key + ": --int, --float or --text");
  if (owner.type && *owner.type != *type)
    return Fail(request.key + " holds " + std::string(TypeName(*owner.type)) + " values; use --" +
                std::string(TypeName(*owner.type)));
  const auto value = ParseValue(request.value, *type);
  if (!value)
    return Fail("'" + request.value + "' is not a valid " + std::string(TypeName(*type)) +
                " value");
  // --force lifts this range check alone; the store, type and parsing checks above still hold.
  if (!request.force)
    if (const auto problem = OutOfRange(request.key, *value)) return Fail(*problem);
  auto stores = Open(dataDir);
  if (!stores) return UnusableDirectory(dataDir);
  // Cannot be Unknown here, because the first check refused that case; Write would treat it as
  // plain.
  const KeyStore store = owner.store != KeyStore::Unknown ? owner.store : asked;
  if (!Write(*stores, store, request.key, *value)) return Fail("could not write " + request.key);
  return kOk;
}

bool Confirmed(const DataDirectory& directory) {
  fmt::print("Move both save files in {} aside and start over? [y/N] ", directory.path.string());
  // The prompt ends without a newline, so it could stay in the buffer while getline waits.
  std::fflush(stdout);
  std::string answer;
  std::getline(std::cin, answer);
  // Anything else means no. At end of input the answer stays empty, so an unattended run without
  // --yes changes nothing.
  return answer == "y" || answer == "Y" || answer == "yes";
}

int Reset(const std::string& dataDir, bool yes) {
  auto directory = UsableDirectory(dataDir);
  if (!directory) return UnusableDirectory(dataDir);
  if (!yes && !Confirmed(*directory)) return Fail("reset cancelled, nothing changed");
  bool movedAny = false;
  for (const auto& file : {directory->ProtectedStoreFile(), directory->PlainStoreFile()}) {
    std::error_code error;
    // A missing file is no failure: if just one of the two exists, that one is moved. The
    // error_code overload does not throw.
    if (!std::filesystem::exists(file, error)) continue;
    const auto movedTo = MoveAside(file, "reset");
    if (!movedTo) return Fail("could not move " + file.string() + " aside");
    fmt::print("moved {} to {}\n", file.string(), movedTo->string());
    movedAny = true;
  }
  // Having nothing to move still counts as success.
  if (!movedAny) fmt::print("no save files in {}\n", directory->path.string());
  return kOk;
}

}  // namespace

// The callbacks hold dataDir and exitCode by reference, so both must outlive the parsing. dataDir
// is read when a callback runs, by which time --data-dir has been filled in.
CLI::App* AddStoreCommand(CLI::App& app, const std::string& dataDir, int& exitCode) {
  CLI::App* store = app.add_subcommand("store", "inspect, change or reset the save data");
  store->require_subcommand(1);
  // Passes options unknown here up to the parent. Each level needs it for `store list --data-dir
  // X` to work: list hands the option to store, and store hands it to app.
  store->fallthrough();

  CLI::App* list = store->add_subcommand("list", "every key of both stores with its value");
  list->fallthrough();
  list->callback([&dataDir, &exitCode] { exitCode = List(dataDir); });

  // Shared because the parser fills it after this function has returned; the copy in the callback
  // keeps it alive. request and yes below work the same way.
  auto getKey = std::make_shared<std::string>();
  CLI::App* get = store->add_subcommand("get", "print the value stored under KEY");
  get->add_option("KEY", *getKey)->required();
  get->fallthrough();
  get->callback([&dataDir, &exitCode, getKey] { exitCode = Get(dataDir, *getKey); });

  auto request = std::make_shared<SetRequest>();
  CLI::App* set =
      store->add_subcommand("set", "store VALUE under KEY, in the store that owns the key");
  set->add_option("KEY", request->key)->required();
  set->add_option("VALUE", request->value)->required();
  auto* asInt = set->add_flag("--int", request->asInt, "an integer value");
  auto* asFloat = set->add_flag("--float", request->asFloat, "a float value");
  auto* asText = set->add_flag("--text", request->asText, "a text value");
  // excludes works in both directions, so these two lines cover all three pairs.
  asInt->excludes(asFloat)->excludes(asText);
  asFloat->excludes(asText);
  auto* toPlain =
      set->add_flag("--plain", request->toPlain, "an unknown key goes to the plain store");
  auto* toProtected = set->add_flag("--protected", request->toProtected,
                                    "an unknown key goes to the protected store");
  toPlain->excludes(toProtected);
  set->add_flag("--force", request->force,
                "store a value outside the range the game reads (it clamps it when reading)");
  set->fallthrough();
  set->callback([&dataDir, &exitCode, request] { exitCode = Set(dataDir, *request); });

  auto yes = std::make_shared<bool>(false);
  CLI::App* reset = store->add_subcommand("reset", "move both save files aside");
  reset->add_flag("--yes,-y", *yes, "do not ask");
  reset->fallthrough();
  reset->callback([&dataDir, &exitCode, yes] { exitCode = Reset(dataDir, *yes); });
  return store;
}

}  // namespace kf
