// Mail between characters, kept in mail.dat until its recipient deletes it.
// A character's mail is numbered by its order in the table, from 1, so the
// numbers shift when an earlier one is deleted.
#pragma once

#include <cstdint>
#include <string>

#include "moderation/message_records.h"
#include "moderation/message_store.h"

extern MessageStore<MailRecord> Mails;

void modMail_Init();
// The store is written by the world save (world/stores/world_save.cpp) in its
// one commit; this entry keeps its place among the savers and writes nothing itself.
void modMail_Save();
// Tells an entering character how much mail waits.
void modMail_Check(std::int16_t index);
// "MAIL [n]": every mail, only the unread ones (-1) or the n-th one.
void modMail_Display(std::int16_t index, const std::string& text);
// "MAILSEND name, message".
void modMail_Add(std::int16_t index, const std::string& text);
// "MAILDEL n" or "MAILDEL *".
void modMail_Del(std::int16_t index, const std::string& text);
// Mail the game writes (combat notices, appeals, event scripts); a recipient
// the directory does not know drops it.
void modMail_Add_2(const std::string& from, const std::string& to, const std::string& text);
