; The demo world's festival: its bells ring over the square every few passes
; of the game clock, and it counts how often they rang, telling the whole
; world between rounds.
DIM ROUNDS
BEGIN
TITLE Harvest Festival
:RING
LET ROUNDS = ROUNDS + 1
LOCALCHAT 100,100,0,20,The festival bells ring out over the square.
WAIT 4
GLOBAL The festival bells have rung %ROUNDS% rounds over the square.
GOTO RING
