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
    // What the agency received: face value less discount and rebate, plus the charges.
    Currency recebido() const { return documento - desconto - abatimento + encargos; }
};

enum class Conferencia {
    Recusada,
    Exata,     // face value less discounts is the instalment, the charges are the row's
    Tolerada,  // the same with other charges, let through by the user's choice
    PeloTotal, // what was received is the instalment with its charges
};

// semEncargos and comEncargos: the row's total without and with its fine, interest and correction;
// encargosLinha those charges.
Conferencia Conferir(const Valores &v, Currency semEncargos, Currency comEncargos, Currency encargosLinha, bool tolerancia);

} // namespace ArquivoRetornoRegras
