// Appeals to the staff, kept in appeal.dat and addressed by record number.
// Who may edit, set the status of or delete an appeal follows from the
// caller's ranks, his ownership and the appeal's type (2 keeps moderators and
// plain administrators out).
#pragma once

#include <cstdint>

#include "moderation/message_records.h"
#include "moderation/message_store.h"

struct PlayerRecord;

extern MessageStore<AppealRecord> Appeals;

void modAppeal_Init();
// The store is written by the world save (world/stores/world_save.cpp) in its
// one commit; this entry keeps its place among the savers and writes nothing itself.
void modAppeal_Save();
// Once a game day: closed appeals (status 1) age, and the old ones go.
void modAppeal_Process();
// "APPEAL": the character's own count line, when he owns any appeal.
void modAppeal_Check(std::int16_t slot);
// After an edit: mails the owner and the staff who edited before, then
// records the editor among the appeal's editors.
void modAppeal_AutoMail(std::int16_t record, std::int32_t editor);

bool Appeal_May_Edit(const PlayerRecord& p, const AppealRecord& a);
bool Appeal_Edit_Sets_Status(const PlayerRecord& p, const AppealRecord& a);
bool Appeal_May_Delete(const PlayerRecord& p, const AppealRecord& a);
