// The names of the files kept with the world, written as the game spells them.
#pragma once

#include <array>

// kWorldStoreFiles below lists these 26 constants in this same order, so a new store file needs
// both a constant here and an entry there.
inline constexpr const char* kWorldFile = "world.dat";
// These are the file names on disk, so changing a spelling points the stores at a different file.
inline constexpr const char* kElevationFile = "elevation.map";
inline constexpr const char* kSurfaceWaterFile = "surfacewater.map";
inline constexpr const char* kGroundWaterFile = "groundwater.map";
inline constexpr const char* kAirWaterFile = "airwater.map";
inline constexpr const char* kAirRainFile = "airrain.map";
inline constexpr const char* kGrassFile = "grass.map";
inline constexpr const char* kMiningFile = "mining.map";
inline constexpr const char* kTerrainFile = "terrain.map";
// item.map is a different file from kItemFile's item.dat; the two names differ only in their
// extension.
inline constexpr const char* kItemMapFile = "item.map";
// The message of the day and the administrators' message are kept in separate files.
inline constexpr const char* kMotdFile = "motd.dat";
inline constexpr const char* kAdminMotdFile = "adminmotd.dat";
// The land owners are kept in two files: a .dat map and a .txt list.
inline constexpr const char* kLandOwnerMapFile = "landownermap.dat";
inline constexpr const char* kLandOwnerListFile = "landowner.txt";
// Likewise, the monster spawn map has a .dat file and a .csv list beside it.
inline constexpr const char* kMonsterSpawnMapFile = "monsterspawnmap.dat";
inline constexpr const char* kMonsterSpawnMapListFile = "monsterspawnmap.csv";
inline constexpr const char* kItemFile = "item.dat";
inline constexpr const char* kItemSpawnFile = "itemspawn.dat";
inline constexpr const char* kMonsterSpawnFile = "monsterspawn.dat";
inline constexpr const char* kStreamFile = "stream.dat";
inline constexpr const char* kFishAreaFile = "fisharea.dat";
inline constexpr const char* kItemTextFile = "itemtext.dat";
// The constant's name differs from its file, itemcontainer.dat, so search by the file name when
// tracing it on disk.
inline constexpr const char* kContainerFile = "itemcontainer.dat";
inline constexpr const char* kJailFile = "jail.dat";
inline constexpr const char* kVolcanoFile = "volcano.dat";
// This is the last of the 26 listed entries; kSaveJournalFile, declared after it, is left out of
// kWorldStoreFiles.
inline constexpr const char* kLavaFile = "lava.dat";
// The ban files are named by their owner (accounts/ban_files.h).
// Stands beside the stores only while a world save switches them
// (world/stores/save_recovery.h).
inline constexpr const char* kSaveJournalFile = "worldsave.journal";

// Every file a world save writes, the exports beside it included, but the
// bans, the economy's counters and player.dat's record writes, which belong
// to no one world.
inline constexpr std::array kWorldStoreFiles = {kWorldFile,
                                                kElevationFile,
                                                kSurfaceWaterFile,
                                                kGroundWaterFile,
                                                kAirWaterFile,
                                                kAirRainFile,
                                                kGrassFile,
                                                kMiningFile,
                                                kTerrainFile,
                                                kItemMapFile,
                                                kMotdFile,
                                                kAdminMotdFile,
                                                kLandOwnerMapFile,
                                                kLandOwnerListFile,
                                                kMonsterSpawnMapFile,
                                                kMonsterSpawnMapListFile,
                                                kItemFile,
                                                kItemSpawnFile,
                                                kMonsterSpawnFile,
                                                kStreamFile,
                                                kFishAreaFile,
                                                kItemTextFile,
                                                kContainerFile,
                                                kJailFile,
                                                kVolcanoFile,
                                                kLavaFile};
