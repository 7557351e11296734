; The demo world's festival: its bells ring over the square every few passes
; of the game clock, and it counts how often they rang, telling the whole
; world between rounds. The village elder keeps the square for it and greets
; whoever stands near him when the bells ring; nobody may strike him.
DIM ROUNDS
DIM ELDER
BEGIN
TITLE Harvest Festival
LET ELDER = GETFREETAG()
MONSTERADD Village Elder, 100, 100, 0, 1, ELDER
MONSTERATTACKABLE ELDER, FALSE
:RING
LET ROUNDS = ROUNDS + 1
LOCALCHAT 100,100,0,20,The festival bells ring out over the square.
IFNOTPLAYERNEAR 100, 100, 0, 10, QUIET
MONSTERCHAT ELDER,Welcome to the harvest festival!
:QUIET
WAIT 4
GLOBAL The festival bells have rung %ROUNDS% rounds over the square.
GOTO RING
