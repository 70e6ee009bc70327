/*
 * Keeps typed values under text keys in a single SQLite table and writes them in transactions.
 * KeyValueFile::Open inspects the path, builds a missing database, and lets TryOpen check the file
 * before a KeyValueFile takes over the connection and prepares its write statements. Reading uses
 * a short-lived statement, while writing goes through Transaction, which shares the prepared
 * statements of its file and must not outlive it. Apply is the same path for a ready-made list of
 * changes. Once Close has run, reads give no rows and writes fail.
 */
#include "platform/storage/KeyValueFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/MoveAside.h"
#include "platform/storage/SqliteMemory.h"

namespace kf {

namespace {

// The value column has no declared type, so SQLite stores integers, reals, texts and blobs as they
// were bound instead of converting them.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv ORDER BY key";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";
// IMMEDIATE takes the write lock at the start, so a competing writer is met at BEGIN and not
// halfway through the changes.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

// Owns a prepared statement for one scope. Finalising a null statement does nothing, so a failed
// prepare needs no special case.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    result_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return result_ == SQLITE_OK; }
  int Result() const { return result_; }
  sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = SQLITE_OK;
};

// Why a file could not be opened: a damaged one is moved aside and replaced,
// an unusable one (no permission, no space) is left alone.
enum class OpenFailure { None, Damaged, Unusable };

// db is set only when failure is None, and whoever receives it has to close it.
struct OpenAttempt {
  sqlite3* db = nullptr;
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

bool IsDamage(int code) {
  // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs one statement that answers one text (a pragma) and returns that text.
std::optional<std::string> SingleText(sqlite3* db, const char* sql, int& code) {
  Statement statement(db, sql);
  code = statement.Result();
  if (!statement.Ok()) return std::nullopt;
  code = sqlite3_step(statement.Get());
  if (code != SQLITE_ROW) return std::nullopt;
  // From here code tells success; on the earlier returns it keeps the SQLite code that callers
  // pass to IsDamage.
  code = SQLITE_OK;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
  return std::string(text ? text : "");
}

// The reason arrives as a string of its own, because the text from sqlite3_errmsg belongs to the
// connection that is closed here.
OpenAttempt Fail(sqlite3* db, OpenFailure failure, std::string reason) {
  sqlite3_close(db);
  return {nullptr, failure, std::move(reason)};
}

// Opens and checks a database in stages, from the header to the table's columns, and closes the
// connection at the first stage that fails. Damage and other trouble are kept apart because Open
// moves a file aside only for damage.
OpenAttempt TryOpen(const std::filesystem::path& path, FileAccess access) {
  const bool readOnly = access == FileAccess::ReadOnly;
  sqlite3* db = nullptr;
  // ReadOnly leaves out the CREATE flag, so a missing file is an error and does not come into
  // being; the connection itself is still read-write.
  int code = sqlite3_open_v2(
      path.c_str(), &db,
      readOnly ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a connection even when opening fails, and Fail closes it. It is null
  // when memory ran out, hence the fallback to sqlite3_errstr.
  if (code != SQLITE_OK)
    return Fail(db, OpenFailure::Unusable, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  sqlite3_extended_result_codes(db, 1);
  // A lock held by another connection is waited for, up to 2 seconds, before a call gives up as
  // busy.
  sqlite3_busy_timeout(db, 2000);
  // The first read of the header: a file that is not a database fails here.
  const auto mode =
      SingleText(db, readOnly ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL", code);
  if (!mode)
    return Fail(db, IsDamage(code) ? OpenFailure::Damaged : OpenFailure::Unusable,
                sqlite3_errmsg(db));
  if (*mode != "wal")
    return Fail(db, OpenFailure::Unusable, "journal mode " + *mode + " instead of wal");
  const auto check = SingleText(db, "PRAGMA quick_check", code);
  if (!check)
    return Fail(db, IsDamage(code) ? OpenFailure::Damaged : OpenFailure::Unusable,
                sqlite3_errmsg(db));
  if (*check != "ok") return Fail(db, OpenFailure::Damaged, "integrity check: " + *check);
  // In WAL mode FULL syncs the journal at each commit, which is what lets Commit promise
  // durability.
  code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK && !readOnly)
    code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK)
    return Fail(db, IsDamage(code) ? OpenFailure::Damaged : OpenFailure::Unusable,
                sqlite3_errmsg(db));
  // A table of the same name from something else (other columns) is not ours.
  Statement probe(db, kSelectAll);
  // Compiling the query is enough to find a missing table or column. The failed statement is null,
  // so it does not hold up the close in Fail.
  if (!probe.Ok())
    return Fail(db, OpenFailure::Damaged, std::string("unexpected table: ") + sqlite3_errmsg(db));
  return {db, OpenFailure::None, {}};
}

FileCell ReadCell(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
      // A blob of zero length comes back as a null pointer with size 0, which gives an empty
      // vector.
      return std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(statement, column));
    }
    // Text and NULL both end here, NULL as an empty string. The length comes from SQLite and not
    // from a terminator, so text with zero bytes inside stays whole.
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text ? text : "",
                         static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
  }
}

// SQLITE_STATIC: each statement is stepped and reset before the value it
// binds can change, so SQLite need not copy it.
int BindCell(sqlite3_stmt* statement, int index, const FileCellView& cell) {
  if (const auto* integer = std::get_if<std::int64_t>(&cell))
    return sqlite3_bind_int64(statement, index, *integer);
  if (const auto* real = std::get_if<double>(&cell))
    return sqlite3_bind_double(statement, index, *real);
  if (const auto* text = std::get_if<std::string_view>(&cell))
    return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                             SQLITE_STATIC);
  const auto& blob = std::get<std::span<const std::uint8_t>>(cell);
  return sqlite3_bind_blob(statement, index, blob.data(), static_cast<int>(blob.size()),
                           SQLITE_STATIC);
}

// The text and blob views point into the cell, which must stay alive and unchanged until the
// statement has been stepped.
FileCellView ViewOf(const FileCell& cell) {
  if (const auto* integer = std::get_if<std::int64_t>(&cell)) return *integer;
  if (const auto* real = std::get_if<double>(&cell)) return *real;
  if (const auto* text = std::get_if<std::string>(&cell)) return std::string_view(*text);
  return std::span<const std::uint8_t>(std::get<std::vector<std::uint8_t>>(cell));
}

// The key is parameter 1 in both the upsert and the delete, so this serves either.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
  return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

bool StepDone(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  // The result is already taken, so the statement can be made ready for its next use. Clearing the
  // bindings drops the pointers into the caller's memory.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

// What is at `path` before SQLite sees it.
enum class FileStart { Absent, Empty, Filled };

FileStart Inspect(const std::filesystem::path& path) {
  struct stat info {};
  // Every failure of stat counts as Absent, a folder that may not be searched included.
  if (stat(path.c_str(), &info) != 0) return FileStart::Absent;
  return info.st_size == 0 ? FileStart::Empty : FileStart::Filled;
}

// A new database is built under a temporary name, private (0600, which SQLite
// gives its journals too, instead of the umask's 0644) and with its table, and
// only then takes its name: a kill never leaves an empty file in its place.
void CreatePrivate(const std::filesystem::path& path) {
  // The temporary file sits beside the target because link cannot cross file systems.
  std::string temporary = path.string() + ".new-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return;  // TryOpen then reports why the folder is unusable
  close(fd);
  // SQLite treats the empty file as a new database, so TryOpen sets the journal mode and creates
  // the table in it.
  const OpenAttempt built = TryOpen(temporary, FileAccess::ReadWrite);
  if (built.db) sqlite3_close(built.db);  // the last close folds the journal into the file
  // link fails if the name is taken, so a database that appeared there in the meantime is kept.
  if (built.failure == OpenFailure::None && link(temporary.c_str(), path.c_str()) == 0) {
    const int folder = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
  }
  // Runs on success and failure alike; after a successful link the data lives on under its real
  // name.
  unlink(temporary.c_str());
}

// A save copied around with wider permissions is made private again.
void KeepPrivate(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0 &&
      chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0)
    Log::Info(path.string() + " was readable by others — now private");
}

}  // namespace

std::unique_ptr<KeyValueFile> KeyValueFile::Open(const std::filesystem::path& path,
                                                 std::string_view owner, FileAccess access) {
  UseKeptSqliteMemory();
  const std::string prefix = fmt::format("[{}] ", owner);
  const FileStart start = Inspect(path);
  // Checked before anything that writes, so a command that only looks neither creates a file nor
  // changes permissions.
  if (access == FileAccess::ReadOnly && start != FileStart::Filled) {
    Log::Error(prefix + path.string() +
               (start == FileStart::Absent ? " does not exist" : " is empty (0 bytes)"));
    return nullptr;
  }
  // An empty file is a database that was never written, or one truncated by
  // something outside the game: either way nothing in it can be read.
  if (start == FileStart::Empty)
    Log::Error(prefix + path.string() + " is empty (0 bytes) — starting with defaults");
  if (start == FileStart::Absent)
    CreatePrivate(path);
  else if (access == FileAccess::ReadWrite)
    KeepPrivate(path);
  OpenAttempt attempt = TryOpen(path, access);
  if (attempt.failure == OpenFailure::Damaged && access == FileAccess::ReadOnly) {
    Log::Error(prefix + path.string() + " is not a valid database (" + attempt.reason + ")");
    return nullptr;
  }
  if (attempt.failure == OpenFailure::Damaged) {
    // TryOpen has already closed its connection to the damaged file, so nothing here holds it open
    // during the move.
    const auto movedTo = MoveAside(path, "damaged");
    if (!movedTo) {
      Log::Error(prefix + path.string() + " is not a valid database (" + attempt.reason +
                 ") and could not be moved aside — keeping values in memory only");
      return nullptr;
    }
    Log::Error(prefix + path.string() + " is not a valid database (" + attempt.reason +
               ") — moved aside to " + movedTo->string() + "; starting with defaults");
    // The move freed the name, so a new database can be linked there. This is tried once: a second
    // failure of any kind ends in the check below.
    CreatePrivate(path);
    attempt = TryOpen(path, access);
  }
  // Also reached by a first attempt that found the file Unusable, which therefore stays where it
  // is.
  if (attempt.failure != OpenFailure::None) {
    Log::Error(prefix + "cannot open " + path.string() + " (" + attempt.reason +
               ") — keeping values in memory only");
    return nullptr;
  }
  // From here the object owns the connection, and its destructor closes it on the early return
  // below. The constructor is private, so make_unique cannot reach it.
  auto file = std::unique_ptr<KeyValueFile>(new KeyValueFile(path, std::string(owner), attempt.db));
  if (!file->PrepareWrites()) {
    Log::Error(prefix + "cannot open " + path.string() + " (" + sqlite3_errmsg(attempt.db) +
               ") — keeping values in memory only");
    return nullptr;
  }
  return file;
}

KeyValueFile::KeyValueFile(std::filesystem::path path, std::string owner, sqlite3* db)
    : path_(std::move(path)), owner_(std::move(owner)), db_(db) {}

KeyValueFile::~KeyValueFile() { Close(); }

bool KeyValueFile::PrepareWrites() {
  const auto prepare = [this](const char* sql, sqlite3_stmt*& into) {
    // PERSISTENT tells SQLite that the statement will be kept for long, so it avoids spending its
    // small pool of quick memory on it.
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &into, nullptr) == SQLITE_OK;
  };
  // Stops at the first failure; the statements not reached stay null, which Close can finalise
  // without harm.
  return prepare(kBegin, writes_.begin) && prepare(kCommit, writes_.commit) &&
         prepare(kRollback, writes_.rollback) && prepare(kUpsert, writes_.upsert) &&
         prepare(kDelete, writes_.remove) && prepare(kDeleteAll, writes_.removeAll);
}

// The statements go first: SQLite closes no file that still has some.
void KeyValueFile::Close() {
  for (sqlite3_stmt* statement : {writes_.begin, writes_.commit, writes_.rollback, writes_.upsert,
                                  writes_.remove, writes_.removeAll})
    sqlite3_finalize(statement);
  // Clearing the pointers makes a second Close harmless, such as the destructor's after an
  // explicit call.
  writes_ = {};
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void KeyValueFile::FailedWrite() const {
  Log::Error("[" + owner_ + "] cannot write " + path_.string() + ": " + sqlite3_errmsg(db_));
}

std::vector<FileRow> KeyValueFile::ReadAll() {
  std::vector<FileRow> rows;
  if (!db_) return rows;
  Statement select(db_, kSelectAll);
  int code = select.Result();
  int keysNotText = 0;
  // If the prepare failed, the loop is skipped and code keeps that error, so the check after the
  // loop reports it.
  while (select.Ok() && (code = sqlite3_step(select.Get())) == SQLITE_ROW) {
    // The game writes every key as text; bytes there came from outside.
    if (sqlite3_column_type(select.Get(), 0) != SQLITE_TEXT) {
      ++keysNotText;
      continue;
    }
    FileRow row;
    // The type check above guarantees that ReadCell returns a string here; for another type
    // std::get would throw.
    row.key = std::get<std::string>(ReadCell(select.Get(), 0));
    row.type = sqlite3_column_int(select.Get(), 1);
    row.value = ReadCell(select.Get(), 2);
    rows.push_back(std::move(row));
  }
  // The flag is exchanged only when something was skipped, so a read without such keys does not
  // use up the single message.
  if (keysNotText > 0 && !std::exchange(keysNotTextTold_, true))
    Log::Error("[" + owner_ + "] " + path_.string() + ": " + std::to_string(keysNotText) +
               (keysNotText == 1 ? " entry whose key is" : " entries whose keys are") +
               " not text is skipped");
  // Anything but DONE means that rows may be missing; those read before the error are still
  // returned.
  if (code != SQLITE_DONE)
    Log::Error("[" + owner_ + "] reading " + path_.string() +
               " stopped early: " + sqlite3_errmsg(db_));
  return rows;
}

bool KeyValueFile::Apply(const FileChanges& changes) {
  if (!db_) return false;
  // An empty set succeeds without a transaction, and so without a sync.
  if (changes.Empty()) return true;
  Transaction transaction(*this);
  // The order decides for a key that is named twice: with "a" in both deletes and writes, the row
  // is removed and then written, and the new value remains.
  if (changes.deleteAll) transaction.DeleteAll();
  for (const auto& key : changes.deletes) transaction.Delete(key);
  for (const auto& row : changes.writes) transaction.Write(row.key, row.type, ViewOf(row.value));
  return transaction.Commit();
}

KeyValueFile::Transaction::Transaction(KeyValueFile& file) : file_(file) {
  // If BEGIN fails, both flags stay false: later steps do nothing, Commit returns false and the
  // destructor has nothing to roll back.
  ok_ = file_.db_ && StepDone(file_.writes_.begin);
  open_ = ok_;
  if (!ok_ && file_.db_) file_.FailedWrite();
}

KeyValueFile::Transaction::~Transaction() {
  // Covers a transaction dropped without Commit, for example by an early return in its owner.
  if (open_) StepDone(file_.writes_.rollback);
}

void KeyValueFile::Transaction::DeleteAll() { ok_ = ok_ && StepDone(file_.writes_.removeAll); }

void KeyValueFile::Transaction::Delete(std::string_view key) {
  sqlite3_stmt* remove = file_.writes_.remove;
  ok_ = ok_ && BindKey(remove, key) == SQLITE_OK && StepDone(remove);
}

void KeyValueFile::Transaction::Write(std::string_view key, int type, const FileCellView& value) {
  sqlite3_stmt* upsert = file_.writes_.upsert;
  // The chain stops at the first failure and ok_ stays false, so a value that could not be bound
  // is not stepped and the whole set is later rolled back.
  ok_ = ok_ && BindKey(upsert, key) == SQLITE_OK &&
        sqlite3_bind_int(upsert, 2, type) == SQLITE_OK && BindCell(upsert, 3, value) == SQLITE_OK &&
        StepDone(upsert);
}

bool KeyValueFile::Transaction::Commit() {
  // A failed BEGIN was already logged by the constructor, so no second line is written. A repeated
  // Commit returns false here as well.
  if (!open_) return false;
  ok_ = ok_ && StepDone(file_.writes_.commit);
  if (ok_) {
    open_ = false;
    return true;
  }
  // The error line comes before the rollback, which would replace the message that sqlite3_errmsg
  // returns.
  file_.FailedWrite();
  StepDone(file_.writes_.rollback);
  // Keeps the destructor from rolling back a second time.
  open_ = false;
  return false;
}

}  // namespace kf
