// The console's client list window: every account stored in client.dat, one
// line each in file order ("U:" name "  -  P:" "  -  E:" e-mail), narrowed to
// the lines that hold a search text. The password is never read into a line,
// shown or searched: the "P:" piece stays empty.
#pragma once

#include <string>
#include <vector>

struct ClientListWindow {
  std::string txtSearch;           // the search text
  std::vector<std::string> List1;  // the listed lines
};
extern ClientListWindow frmClientList;

// Fills List1 from client.dat under the present search text, matched without
// regard to letter case anywhere in the whole line; yields after every tenth
// record. Raises the error of a client.dat that cannot be read.
void LoadList();
// Opening the window: Reload All. An error ends the listing with
// "Error_frmClientList_Load : " and its description; what was listed stays.
void frmClientList_Load();
// "Reload All": empties the search text and lists everything.
void cmdReloadAll_Click();
// "Search": lists under the present search text.
void cmdSearch_Click();
// Fresh start: no text, no lines.
void ClientListWindow_Init();
