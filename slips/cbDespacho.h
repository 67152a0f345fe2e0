#pragma once

#include "slips/cbRegistroBancos.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// The engine's calls into bank drivers. Each call site finds the driver by the bank code (three
// digits through FormatarCampo; the return reader takes the code as read from the file), creates it,
// runs one operation and destroys it, and raises its own messages when the bank has no driver or the
// driver lacks the operation. The localizar argument exists for tests of those messages.
namespace Despacho {

using Localizador = const BancoRegistrado *(*)(QStringView codigo);

QString NomeBanco(const QString &codigo, Localizador localizar = BancoRegistradoPorCodigo);
QString DigitoNossoNumero(const TcbTitulo &titulo, Localizador localizar = BancoRegistradoPorCodigo);
QString CampoLivreCodigoBarra(const TcbTitulo &titulo, Localizador localizar = BancoRegistradoPorCodigo);
// Does nothing when the bank has no driver or the driver no FormatarBoleto.
void FormatarBoleto(TcbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especieDocumento, Localizador localizar = BancoRegistradoPorCodigo);
// By the bank of the collection's first title.
bool GerarRemessa(TcbCobranca &cobranca, QStringList &remessa, Localizador localizar = BancoRegistradoPorCodigo);
bool LerRetorno(TcbCobranca &cobranca, const QString &codigoLido, const QStringList &retorno,
                Localizador localizar = BancoRegistradoPorCodigo);

// Three digits, as every site but the return reader forms the code.
QString CodigoDespacho(const QString &codigo);

} // namespace Despacho
