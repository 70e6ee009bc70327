/*
 * Reads the record files of both local analytics services, merges them by time and prints one line
 * per record. The name filter comes before the tail cut, so the tail counts matching records only.
 * Bad options and an unusable data directory end the command with exit code 1 before any file is
 * read, while an unreadable line is only reported and skipped.
 */
#include "EventsCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/JsonLinesFile.h"
#include "platform/services/ReceivedRecord.h"
#include "platform/storage/DataDirectory.h"

namespace kf {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

struct EventsRequest {
  // Unset prints every record, whereas 0 prints none, so the two must stay distinct.
  std::optional<int> tail;
  std::string name;
};

struct Record {
  std::string service;  // "analytics" or "analytics2"
  ReceivedRecord received;
};

// Each file's older rotated part first, so records stay in the order they came.
void ReadRecords(const std::filesystem::path& file, std::string_view service,
                 std::vector<Record>& records) {
  for (const auto& part : {JsonLinesFile::RotatedFile(file), file}) {
    // A part that does not exist fails to open and the loop reads nothing from it, so a service
    // without a rotated file, or without any file yet, is no error.
    std::ifstream in(part, std::ios::binary);
    // Starts again for each part and counts skipped lines too, so the number in the message is the
    // line's place in that file.
    int number = 0;
    for (std::string text; std::getline(in, text);) {
      ++number;
      std::optional<ReceivedRecord> received = ReadReceivedRecord(text);
      if (!received) {
        fmt::print(stderr, "kerbfist events: {} line {} is no record — skipped\n", part.string(),
                   number);
        continue;
      }
      records.push_back({std::string(service), std::move(*received)});
    }
  }
}

int Run(const std::string& dataDir, const EventsRequest& request) {
  // Has to come before the casts to size_t below, where a negative count would turn into a huge
  // one.
  if (request.tail && *request.tail < 0) {
    fmt::print(stderr, "kerbfist events: --tail {} must be 0 or more\n", *request.tail);
    return kFailed;
  }
  const auto directory = DataDirectory::Resolve(dataDir);
  if (!directory) {
    fmt::print(stderr, "kerbfist events: no data directory to read\n");
    return kFailed;
  }
  // Reading nothing from a folder that is not there would look like a game that sent nothing.
  if (const auto notAFolder = directory->NotAFolder()) {
    fmt::print(stderr, "kerbfist events: the data directory {} {}\n", directory->path.string(),
               *notAFolder);
    return kFailed;
  }
  std::vector<Record> records;
  ReadRecords(directory->EventsFile(), "analytics", records);
  ReadRecords(directory->SecondEventsFile(), "analytics2", records);
  // A stable sort keeps records of equal time in reading order: each file's own order, and
  // analytics ahead of analytics2.
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return a.received.time < b.received.time;
  });
  if (!request.name.empty())
    std::erase_if(
        records, [&request](const Record& record) { return record.received.name != request.name; });
  std::size_t first = 0;
  // With 10 records and --tail 3, printing starts at index 7. A tail as large as the list or
  // larger leaves first at 0, which also keeps the unsigned subtraction from wrapping around.
  if (request.tail && records.size() > static_cast<std::size_t>(*request.tail))
    first = records.size() - static_cast<std::size_t>(*request.tail);
  for (std::size_t i = first; i < records.size(); ++i) {
    const ReceivedRecord& line = records[i].received;
    fmt::print("{} {:<10} {:<14} {}{}{}\n", line.time, records[i].service, line.kind, line.name,
               line.details.empty() ? "" : " ", line.details);
  }
  return kOk;
}

}  // namespace

CLI::App* AddEventsCommand(CLI::App& app, const std::string& dataDir, int& exitCode) {
  CLI::App* events = app.add_subcommand(
      "events", "print what the local analytics services received, oldest first");
  // The options write into this request during parsing and the callback reads it later, both after
  // this function has returned; the callback's copy of the pointer keeps it alive.
  auto request = std::make_shared<EventsRequest>();
  events->add_option("--tail", request->tail, "only the last N records");
  events->add_option("--name", request->name,
                     "only records of this name (an event, an attribute, …)");
  // Lets options that this command does not know go to the parent app, so global ones may also
  // stand after the word events.
  events->fallthrough();
  // dataDir and exitCode are captured by reference, so the caller's variables must outlive the
  // parse. That also means dataDir is read when the command runs, not when it is added.
  events->callback([&dataDir, &exitCode, request] { exitCode = Run(dataDir, *request); });
  return events;
}

}  // namespace kf
