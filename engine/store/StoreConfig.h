#pragma once
// Tunables of the save store, each with its unit and reason.

namespace engine::storeconfig {

/// The save file's name inside the data directory.
constexpr const char* kFileName = "save.db";
/// Milliseconds SQLite retries a file locked by another connection before a call gives up:
/// several durable commits' worth (a few ms each), yet short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 250;
/// Layout version kept in the file's user_version; a file with another one is not this store.
constexpr int kSchemaVersion = 1;

}  // namespace engine::storeconfig
