#pragma once

#include <QStringList>

// The instalment columns an open-items window writes when it saves (the receivables' or the
// payables' list), lower case: what the window sends for each changed row and all the server's
// one-call settlement writes of it.
const QStringList &QuitacaoColunas(bool pagar);
