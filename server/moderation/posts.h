// One public post per character, kept in post.dat: announced when made,
// limited to one per POSTDELAY seconds, and removed once older than
// APPEALTIMETOLIVE game days.
#pragma once

#include <cstdint>
#include <string>

#include "moderation/message_records.h"
#include "moderation/message_store.h"

extern MessageStore<PostRecord> post;

void modPost_Init();
// The store is written by the world save (world/stores/world_save.cpp) in its
// one commit; this entry keeps its place among the savers and writes nothing itself.
void modPost_Save();
// "POST text": makes or replaces the caller's post.
void modPost_Add(std::int16_t index, const std::string& text);
// Tells every other character in the world who does not ignore posts.
void modPost_Announce(std::int16_t slot);
// "POST": lists every post.
void modPost_Display(std::int16_t index);
// "POSTDEL [name]": staff name a character; anybody else deletes his own.
void modPost_Delete(std::int16_t index, const std::string& text);
// Once a game day: posts age, and the old ones go.
void modPost_Process();
