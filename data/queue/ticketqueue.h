#pragma once
// A per-book ticket queue on the server (table sqlqueue) that lets desktops sharing a
// company-year database take turns: each caller inserts its own row and the server's
// auto-increment decides the order. Time stamps are the server's clock seconds, so desktops
// with wrong clocks neither jump the queue nor expire others' tickets.
#include "context.h"
#include <QtGlobal>

// Takes a ticket for the book and returns its number once it is the book's oldest ticket.
// Tickets older than 60 seconds are dropped as left behind by a desktop that stopped; a
// waiting caller keeps its own ticket fresh, so only a caller that stops (or holds its turn
// without returning it) loses its place. Between tries it pauses briefly; it serves no events.
// Returns a negative number when the queue cannot be read (the ticket is then returned) and,
// with a message, when the connection has a transaction open.
qint64 GetQue(qint64 bookId, int cn = ctx().compcn);
// Returns the ticket, letting the next caller of the book go ahead.
void OutQue(qint64 ticket, qint64 bookId, int cn = ctx().compcn);

// Seconds after which a ticket of a stopped desktop expires.
inline constexpr int kQueueExpirySecs = 60;
