/*
 * Encodes text through libzint and turns the first row of the symbol into runs of set modules. The
 * data is checked before the library sees it, and the result holds its own copies, so the symbol
 * can be freed on return.
 */
#include "platform/report/Barcode.h"

#include "platform/core/Errors.h"

#include <memory>
#include <zint.h>

namespace report {

BarcodeBars encodeBarcode(BarcodeType type, const QString &data)
{
    if (data.isEmpty())
        throw AppError(QStringLiteral("Código de barras sem dados."));
    if (type == BarcodeType::Interleaved2of5)
        for (QChar c : data)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw AppError(QStringLiteral("Código de barras inválido: \"%1\" (o intercalado 2 de 5 aceita só "
                                              "dígitos).").arg(data));

    // The deleter frees the symbol on the throwing paths below as well.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw std::bad_alloc();
    symbol->symbology = type == BarcodeType::Interleaved2of5 ? BARCODE_C25INTER : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                       int(bytes.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (result >= ZINT_ERROR)
        throw AppError(QStringLiteral("Código de barras inválido: \"%1\" (%2).")
                           .arg(data, QString::fromUtf8(symbol->errtxt)));

    BarcodeBars out;
    out.modules = symbol->width;
    out.text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    auto isSet = [&](int column) { return (symbol->encoded_data[0][column >> 3] >> (column & 7)) & 1; };
    for (int column = 0; column < symbol->width;) {
        if (!isSet(column)) {
            ++column;
            continue;
        }
        const int start = column;
        // The width test ends a bar that touches the right edge. Modules 1101 give {0, 2} and {3,
        // 1}.
        while (column < symbol->width && isSet(column))
            ++column;
        out.bars.append({start, column - start});
    }
    return out;
}

} // namespace report
