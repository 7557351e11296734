// The world tick hands the loop back while it runs. At MAPSIZE 2000 with the
// simulation layers its passes take a good part of a second together, far
// longer than a player may wait for the answer to a step; so between its
// passes, and at fixed points inside the long ones (where nothing the walk
// keeps outside the grids is half done and the split's threads are idle), the
// loop serves the socket, timer and console events that fell due, as the
// window's event call did. World_Busy stays set from the tick's start to its
// end: tiles recomputed by a handler meanwhile go to the pending grid, and
// what must not happen in the middle of a tick (a save, a load, a new world,
// a reload, a stop) is put off until its end with After_World_Tick.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Opens the tick to hand-backs for its scope: the 4-second timer holds one
// while it runs the tick. Outside such a scope, and inside a handler run by a
// hand-back, Tick_Hand_Back_Due is false and Tick_Hand_Back does nothing, so
// a pass called on its own (a command, a test, a benchmark) runs whole.
class Tick_Hand_Back_Scope {
 public:
  Tick_Hand_Back_Scope();
  ~Tick_Hand_Back_Scope();
  Tick_Hand_Back_Scope(const Tick_Hand_Back_Scope&) = delete;
  Tick_Hand_Back_Scope& operator=(const Tick_Hand_Back_Scope&) = delete;
};

// True when the tick has held the loop for its slice since the loop last ran:
// a pass then brings what it keeps in copies back to the grids and calls
// Tick_Hand_Back. Cheap enough to ask at every column of a walk.
bool Tick_Hand_Back_Due();

// Where Tick_Hand_Back_Due holds, lets the loop run what fell due and returns
// true: a handler may have changed any grid meanwhile (a pass compares the
// grids' Writes() counts to know whether to read them again). False, with
// nothing run, where no hand-back was due.
bool Tick_Hand_Back();

// How long the tick keeps the loop before it hands it back (2 ms by default;
// 0 hands it back at every point, as tests do).
void Set_Tick_Hand_Back_Slice(std::chrono::microseconds slice);
std::chrono::microseconds Tick_Hand_Back_Slice();

// The longest the loop was held in the last tick (from its start, a hand-back
// or its end to the next), and in the tick under way.
std::chrono::microseconds Tick_Longest_Hold();

// Called at every hand-back after the events ran (tests hold the tick there).
void Set_Tick_Hand_Back_Watcher(std::function<void()> watcher);

// True while a hand-back of the tick runs other events.
bool Tick_Handing_Back();

// True from the tick's start to its end (World_Busy, or a scope open).
bool Tick_Under_Way();

// Runs action when the tick under way ends (at once when none is), in the
// order asked; while one is under way, note (when not empty) goes to the
// console and the log, so the operator knows his command waits.
void After_World_Tick(std::function<void()> action, const std::string& note = "");

// Runs what was put off until the end of the tick; the timer calls it once
// World_Busy is clear again.
void Run_After_World_Tick();

// Nothing put off, the default slice and no watcher (a fresh start).
void Tick_Hand_Back_Init();
