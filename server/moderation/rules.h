// The in-game rules that supplement the user agreement, kept in rules.dat. A
// rule's number is its record number: deleting one leaves a gap that the
// next rule fills.
#pragma once

#include <cstdint>
#include <string>

#include "moderation/message_records.h"
#include "moderation/message_store.h"

extern MessageStore<RuleRecord> Rules;

void modRule_Init();
// The store is written by the world save (world/stores/world_save.cpp) in its
// one commit; this entry keeps its place among the savers and writes nothing itself.
void modRule_Save();
// "RULE", "RULES": administrators also see each rule's author.
void modRule_Display(std::int16_t index);
// "RULEADD text".
void modRule_Add(std::int16_t index, const std::string& text);
// "RULEDEL n".
void modRule_Delete(std::int16_t index, const std::string& text);
