#pragma once
// The record of the temporary files the program's saves make, kept in the
// user's own folder: what a save killed half-way left is told apart from
// everything else by it, so that only such files are ever removed, wherever
// the save was going, and never a file of the user's that bears a like name.
//
// A save adds its record before it makes its file, notes the file's identity
// once it is made and takes the record away once the file is renamed into
// place or removed. A record whose process is gone names what a killed save
// left; a record of a running process, here or in another copy of the
// program, names a file that is being written.

#include <cstdint>
#include <string>
#include <vector>

namespace vgp {

// Who makes a temporary file: a process of one boot of one machine. The start
// time tells a process from a later one that was given the same number.
struct SaveOwner {
  std::string host;
  std::string boot;
  int64_t pid = 0;
  uint64_t started = 0;  // clock ticks after boot, as the system counts them
  bool operator==(const SaveOwner&) const = default;
};

// This process.
SaveOwner CurrentSaveOwner();
// False only when the owner surely runs no more: its process on this machine
// is gone or is a later one under the same number, or the machine has been
// started again since. A process of another machine sharing the folder is
// taken to run.
bool SaveOwnerRuns(const SaveOwner& owner);

struct SaveRecord {
  std::string path;  // absolute, in the system's bytes
  SaveOwner owner;
  // Once the file is made: its identity, by which a file that later came
  // under the name is not taken for it.
  bool made = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const SaveRecord&) const = default;
};

// The folder of the record (the program's own data folder, in the system's
// bytes). With none, saves keep no record and nothing is ever removed.
void SetSaveRecordFolder(std::string folder);
const std::string& SaveRecordFolder();

// Adds a record of the file a save of this process is about to make at path;
// false when it could not be kept (the save goes on: what it leaves if it is
// killed then stays, as any file that is not known to be ours).
bool SaveRecord_Add(const SaveRecord& record);
// The record of path by owner: its file is made, with this identity.
void SaveRecord_NoteMade(const std::string& path, const SaveOwner& owner, uint64_t device, uint64_t inode);
// The file of path by owner is renamed into place or removed.
void SaveRecord_Remove(const std::string& path, const SaveOwner& owner);
// Every record kept.
std::vector<SaveRecord> SaveRecord_List();

// Removes the files of saves whose process is gone, and their records: a
// file that still is the one its save made (the same identity; one whose
// identity was not noted yet only while it is an empty private file of ours,
// as the save had just made it). A record whose name now holds something
// else, or nothing, goes; so does every other file stay.
void RemoveKilledSavesLeftovers();

// A path as a record keeps it: absolute against the current folder.
std::string AbsoluteSystemPath(const std::string& path);

}  // namespace vgp
