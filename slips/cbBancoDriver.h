#pragma once

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// ---------------------------------------------------------------------------------------------
// Writing a bank driver
//
// A bank lives in slips/bancos/NNN: cbCobNNN.h/.cpp hold class TcbBancoNNN derived from
// TcbBancoDriver and the bank's rules (check digits, free field, printed fields), cbCobNNNRemessa.cpp
// every remittance layout, cbCobNNNRetorno.cpp every return layout and cbCobNNNOcorrencias its
// table of return codes where it keeps one apart. What two banks share sits in slips/bancos/comum.
// A driver keeps no state: every engine call creates one, runs one operation and destroys it (also
// when the operation throws), so operations are const and may run on any thread.
//
// 1. Override the operations the bank has (an operation left out raises, at its call site, the
//    "... não está disponível" message of that site):
//      GetNomeBanco                the bank's name;
//      CalcularDigitoNossoNumero   check digit of NossoNumero;
//      GetCampoLivreCodigoBarra    the 25-digit free field (the core builds and checks the 44 digits);
//      FormatarBoleto              write the title's outputs NossoNumeroSaida, CarteiraSaida,
//                                  Cedente.AgenciaCodigoCedente (and LocalPagamento, UsoBanco...);
//      GerarRemessa                append the remittance lines; return false for a layout the bank
//                                  does not write (the collection then refuses the file);
//      LerRetorno                  add one title per detail; return false for a layout it does not read.
// 2. Declare records as field tables with slips/cbRegistroArquivo.h, in the order of the bank's
//    position table, and write each with MontarRegistro, which formats every field and refuses a
//    record of the wrong width or a number that does not fit (whole file refused, no partial text):
//      return MontarRegistro(400, titulo.NumeroDocumento, {
//          Campo::Literal(1, QStringLiteral("1")),
//          Campo::Numero(2, 5, conta.CodigoAgencia, QStringLiteral("agência")),
//          Campo::Texto(7, 30, titulo.Sacado.Nome),
//          Campo::Valor(37, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
//          Campo::Data(50, titulo.DataVencimento, FormatoData::DDMMAA),   // zeros when there is no date
//          ...
//          Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
//      });
//    Numero refuses a value with more digits than its width (the whole file is refused); Texto cuts;
//    UltimosDigitos keeps the last digits where the bank's layout says so; Literal is written as is.
//    Money goes through Campo::Valor (cents, rounded half away from zero); protest days through
//    DiasProtesto. Dates that mean "today" or "now" come from Clock (platform/core/Clock.h).
//    Read return lines with the same positions (Posicao, LerTexto, LerValor, LerData).
// 3. Register: add one entry {u"NNN", criar<TcbBancoNNN>} (and its #include) to the table in
//    slips/cbRegistroBancos.cpp (slips/CMakeLists.txt takes the folder's files by itself). The table is constant:
//    nothing depends on static initialisers a static library could drop.
// 4. Test in tests/slips/cbCobNNNTest.cpp: a table of the bank's worked values; one remittance of two
//    or three titles compared byte for byte (CompararComArquivoPadrao in tests/slips/SlipsTestSupport.h)
//    with a golden file tests/fixtures/slips/NNN/remessa-<layout>-<case>.rem whose every field was
//    checked by hand against the position table; one return fixture (retorno-<layout>-<case>.ret) in
//    CR LF and in LF. The structural test over all registered drivers (tests/slips/TodosOsBancosTest.cpp) picks the new driver up by itself; give it a sample
//    title there (AmostrasPorBanco) so it can write a file.
// ---------------------------------------------------------------------------------------------
class TcbBancoDriver {
public:
    virtual ~TcbBancoDriver() = default;

    virtual QString GetNomeBanco() const;
    virtual QString CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const;
    virtual QString GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const;
    virtual void FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                QString &ACarteira, QString &AEspecieDocumento) const;
    virtual bool GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const;
    virtual bool LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const;
};

// Thrown by an operation a driver does not override; the dispatch turns it into its site's message.
struct OperacaoAusente {};
