#pragma once
// SQLite's own memory, kept once used. SQLite asks for small blocks at every
// statement it runs (a cursor, a record) and hands them back when the
// statement ends, so each save would go to the heap a few times, also in the
// middle of a fight (a once-ever hint's flag). Blocks it hands back are kept
// by size instead and given to it again: once the stores have opened and
// written, a save takes no new memory from the heap.
namespace kf {

// Before SQLite's first use; later calls do nothing. False when SQLite was
// already in use, so that its own allocator stays.
bool UseKeptSqliteMemory();

// Blocks SQLite's memory has taken from the heap so far, kept ones and big ones.
long SqliteBlocksTakenFromHeap();

}  // namespace kf
