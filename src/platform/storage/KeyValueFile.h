#pragma once
// One SQLite file holding one table of keys, shared by both stores: WAL journal,
// full sync on commit, every change set in one transaction, keys bound as SQL
// parameters. A file that is not a valid database is moved aside and replaced by
// a fresh one, with an error line. SQLite itself stays inside the .cpp.
//
// The statements that write are prepared once, when the file opens, and the
// values they write are bound where they lie: a once-ever flag saved in the
// middle of a fight costs a write and a sync, and no allocation.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kf {

// What a row holds as SQLite sees it; each store gives `type` its own meaning.
using FileCell = std::variant<std::int64_t, double, std::string, std::vector<std::uint8_t>>;

// A value as a write binds it: seen where it lies, not copied.
using FileCellView =
    std::variant<std::int64_t, double, std::string_view, std::span<const std::uint8_t>>;

struct FileRow {
  std::string key;
  int type = 0;
  FileCell value;
};

struct FileChanges {
  bool deleteAll = false;  // applied first
  std::vector<std::string> deletes;
  std::vector<FileRow> writes;
  bool Empty() const { return !deleteAll && deletes.empty() && writes.empty(); }
};

// ReadOnly is for commands that only look: the file must exist and be sound; it
// is never created, repaired or moved aside.
enum class FileAccess { ReadWrite, ReadOnly };

class KeyValueFile {
 public:
  // `owner` names the store in error lines ("[PlainStore] …"). Null when the file
  // can neither be opened nor replaced (for example a folder without write access).
  // A new file is created private (0600), and SQLite gives its journals the same mode.
  static std::unique_ptr<KeyValueFile> Open(const std::filesystem::path& path,
                                            std::string_view owner,
                                            FileAccess access = FileAccess::ReadWrite);
  ~KeyValueFile();
  KeyValueFile(const KeyValueFile&) = delete;
  KeyValueFile& operator=(const KeyValueFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::vector<FileRow> ReadAll();
  // Durable when it returns true; on failure nothing of the set is applied.
  bool Apply(const FileChanges& changes);
  // Closes the file; it can then be moved aside.
  void Close();

  // One set of changes, written as its owner goes through them (no list is
  // built): deletes, then writes, then Commit. After a failed step the rest
  // are skipped and Commit says false; a set not committed is rolled back.
  class Transaction {
   public:
    explicit Transaction(KeyValueFile& file);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void DeleteAll();
    void Delete(std::string_view key);
    void Write(std::string_view key, int type, const FileCellView& value);
    // Durable when it returns true; on failure nothing of the set is applied.
    bool Commit();

   private:
    KeyValueFile& file_;
    bool ok_ = false;
    bool open_ = false;  // begun and neither committed nor rolled back
  };

 private:
  // Prepared at the opening, finalised at the closing.
  struct WriteStatements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
  };

  KeyValueFile(std::filesystem::path path, std::string owner, sqlite3* db);
  bool PrepareWrites();
  void FailedWrite() const;  // the error line of a write that did not go through
  std::filesystem::path path_;
  std::string owner_;
  sqlite3* db_ = nullptr;
  WriteStatements writes_;
  bool keysNotTextTold_ = false;  // once per file, however often it is read
};

}  // namespace kf
