// What follows a whole read of itemuse.ini: the rules grown by focus
// sub-types and reversed tools, and the operator's list itemuse.csv.
#pragma once

// Appends a copy of a rule for each item of its focus sub-type and for its
// reversed tool, keeping the table's contents.
void modItemUse_Calc_SubTypes();

// Rewrites itemuse.csv: a header and one line per active rule.
void modItemUse_Export();
