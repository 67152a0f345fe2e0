#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

// The rules a bank return file is applied by, free of screens and data sets: the number a title is
// looked for under, whether an instalment's slip number answers it, whether a late payment loses
// the rent's punctuality bonus, and whether the money the bank reports is what the instalment is
// worth.
namespace ArquivoRetornoRegras {

// The title's number as the instalments store it: without leading zeros and blanks; bank 399's
// CNR wallet without its last three characters; bank 070's numbers longer than its six digits cut to
// the agency's part.
QString NumeroBusca(const QString &banco, const QString &carteira, const QString &nossoNumero);

// Whether an instalment's DOCUMENTOPARCELA holds the slip of that number: the number followed by
// "-" and the check digit; bank 399 also the number alone; bank 748 the five digits after the
// two of the year the slip was issued in ("2600123-4" for 123).
bool Corresponde(const QString &banco, const QString &numero, const QString &documentoParcela);

// The keys under which an instalment's DOCUMENTOPARCELA may answer a number: the text before its
// "-", the text itself, and bank 748's five digits after the year ("748:" prefixed); the number
// sought is looked up under ChaveBusca and confirmed with Corresponde.
QStringList Chaves(const QString &documentoParcela);
QString ChaveBusca(const QString &banco, const QString &numero);

// A payment after the due date loses the punctuality bonus, except when it is made on the Monday
// after a due date that fell on a weekend.
bool BonificacaoPerdida(const QDate &vencimento, const QDate &pagamento);

// The money of one title, each output with the one meaning every reader gives it.
struct Valores {
    Currency documento;  // face value
    Currency desconto;
    Currency abatimento;
    Currency encargos;   // interest and fine paid
    Currency pago;       // as the bank reports it; 0 where the layout has none
    // The instalment's own value as the bank reports it: the face value less discount and rebate.
    Currency liquido() const { return documento - desconto - abatimento; }
    // What the agency received: that value plus the charges.
    Currency recebido() const { return liquido() + encargos; }
};

enum class Conferencia {
    Recusada,
    Exata,     // the bank's value is the instalment's, the charges are the row's
    Tolerada,  // the same with other charges, let through by the user's choice
    PeloTotal, // the bank's value is the instalment with the row's charges; the bank's charges came on top
};

// semEncargos and comEncargos: the row's total without and with its fine, interest and correction;
// encargosLinha those charges. The bank's value is set against the row without charges, or else
// against the row with them: a late payment whose charges the row never had (the late-charges batch
// runs up to yesterday) settles with the charges the bank collected.
Conferencia Conferir(const Valores &v, Currency semEncargos, Currency comEncargos, Currency encargosLinha, bool tolerancia);

// The charges a settled row books, so that its entry is what the bank received: the bank's charges,
// on top of the row's own when the bank's value already held them.
Currency EncargosRecebidos(Conferencia conferencia, const Valores &v, Currency encargosLinha);

} // namespace ArquivoRetornoRegras
