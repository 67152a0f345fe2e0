#pragma once

#include "slips/cbBancoDriver.h"

// Cecred: one carteira, "01 - Cobrança Simples"; its free field, printed fields, a CNAB 400
// remittance (header, a detail "7" and a fine line "5" per title, trailer) and the CNAB 400 return
// with the texts of the bank's return and rejection codes.
class TcbBanco085 : public TcbBancoDriver {
public:
    QString GetNomeBanco() const override;
    QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const override;
    void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento) const override;
    bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const override;
    bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const override;

    // "01" for "01 - Cobrança Simples", "00" for any other text.
    static QString CodigoCarteira(const QString &carteira);
    // The texts of a return code and of a rejection code; empty for "  " and for a code not listed.
    static QString DescricaoOcorrencia(const QString &codigo);
    static QString DescricaoMotivoRejeicao(const QString &codigo);
};
