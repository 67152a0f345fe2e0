#pragma once

#include <QString>

// The newest published release of the configured product in the central directory (the highest
// id): its versao JSON and download addresses.
struct VersaoDiretorio {
    bool existe = false;
    QString versao;
    QString url1;
    QString url2;
};

VersaoDiretorio VersaoMaisRecente();
