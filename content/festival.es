; The demo world's festival: its bells ring over the square every few passes
; of the game clock, and it counts how often they rang.
TITLE Harvest Festival
DIM ROUNDS
BEGIN
:RING
LET ROUNDS = ROUNDS + 1
LOCALCHAT 100,100,0,20,The festival bells ring out over the square.
WAIT 4
GOTO RING
