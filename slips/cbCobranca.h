#pragma once

#include "slips/cbDespacho.h"
#include "slips/cbTipos.h"
#include "slips/cbTitulo.h"

#include <QDate>
#include <QString>
#include <QStringList>

// One collection file exchanged with a bank: the titles of a remittance, or those a return file
// reports. The bank's driver writes and reads the lines; this class chooses the driver, checks the
// file and joins or splits the lines.
class TcbCobranca {
public:
    // `localizar` finds the bank drivers; tests give their own.
    explicit TcbCobranca(Despacho::Localizador localizar = BancoRegistradoPorCodigo) : m_localizar(localizar) {}

    QString NomeArquivo;
    int NumeroArquivo = 0;
    QDate DataArquivo;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;
    TcbTituloList Titulos;

    // The remittance text of the titles, by the bank of the first title: each line followed by CR LF.
    // Refuses an empty collection and a layout the bank does not write; the titles are not changed.
    QString RemessaArquivoObter();
    // Writes that text to NomeArquivo in Windows-1252; the file is replaced only when all of it is written.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos. False, with no titles, for a file of two lines or
    // fewer; raises for a missing file, a first line that is no return header, a bank without driver,
    // and a layout the bank does not read.
    bool LerRetorno();
    // A plain-text listing of the collection and its titles.
    QStringList Relatorio() const;

private:
    QStringList LinhasRemessa();

    Despacho::Localizador m_localizar;
};
