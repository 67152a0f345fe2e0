#pragma once

#include "slips/cbBancoDriver.h"

// Banestes: two check digits after the our number, a free field closed by the two digits of its key,
// printed fields, a CNAB 400 remittance (header, one detail per title, trailer) and the CNAB 400 return.
class TcbBanco021 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // The two digits of a 23-digit key: the first by weights 2, 1 from the right, the second by
    // Modulo11 weights 2 to 7 over the key and the first, which moves on while the remainder is 1.
    static QString DigitosChave(QStringView chave);
};
