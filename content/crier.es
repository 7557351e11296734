; The town crier: the smallest useful event script, the example of
; docs/OPERATING.md. An ultra administrator checks it with /EVENTCOMPILE crier,
; starts it with /EVENTSTART crier (or world.ini starts it with EVENTSTART=CRIER)
; and stops it with /EVENTSTOP crier; /EVENT lists it as "Town Crier".
; The script clock runs it every fourth game minute (16 seconds): it calls over
; the whole world, then sits out four passes and calls again on the fifth.
DIM CALLS
BEGIN
TITLE Town Crier
:CALL
LET CALLS = CALLS + 1
GLOBAL The town crier calls: market day on the square! (call %CALLS%)
WAIT 4
GOTO CALL
