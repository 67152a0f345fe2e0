#pragma once

#include "slips/cbBancoDriver.h"

#include <QStringView>
#include <memory>
#include <span>

// The read-only table of bank drivers by three-digit code. It is constant data, so it is complete
// before the first slip and safe to read from any thread.
struct BancoRegistrado {
    const char16_t *codigo;
    std::unique_ptr<TcbBancoDriver> (*criar)();
};

std::span<const BancoRegistrado> BancosRegistrados();
// nullptr when no driver is registered for the code.
const BancoRegistrado *BancoRegistradoPorCodigo(QStringView codigo);
