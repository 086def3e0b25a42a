#pragma once
// Figures measured through the screens themselves (offscreen): saving a
// request of a batch through its detail screens, and closing a batch of
// 1,000 requests from its detail screen, report included.

#include "Ambiente.h"
#include "Figura.h"

namespace bench {

// Opens the closing batch from the batch list in its detail screen and
// closes it repeatedly (reopening it, unmeasured, between two closings);
// the batch is left open.
Figura medeFechamento(const Ambiente &a);

// Adds requests to the saving batch through the request detail screen:
// the time of "Grava" (every check of a batch request, the write and the
// commit) and the statements it sends. The requests added are removed.
Figuras medeGravacao(const Ambiente &a);

// Each action a person takes on the screens, in the order a person takes
// them: showing the batch list, reading 30 days, opening a batch of 500
// requests, opening a request of a batch, leaving its material entry,
// saving it, closing a batch of 1,000. Its time (median of the measured
// passes), named with `sufixo`; with `contagens`, also the statements sent
// and the round trips waited for on the last pass, which do not depend on
// the machine.
Figuras medeViagens(const Ambiente &a, const QString &sufixo, bool contagens);

// A clerk's day in one session: `ciclos` times, a request of the batch of
// 1,000 opened from its detail screen, its quantity changed and saved. The
// process's resident memory after all the cycles against after the first
// tenth; the median time of a cycle in the last tenth against the first
// tenth, and the same for the processor time the process used in a cycle
// (target: 1.1 each). The quantities are put back.
Figuras medeDiaNaMesa(const Ambiente &a, int ciclos);

} // namespace bench
