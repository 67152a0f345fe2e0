#pragma once

#include <QString>

// The newest published release of the configured product in the central directory (the highest
// id): its versao JSON, download addresses and the installer's SHA-256.
struct VersaoDiretorio {
    bool existe = false;
    QString versao;
    QString url1;
    QString url2;
    QString sha256;
};

VersaoDiretorio VersaoMaisRecente();
