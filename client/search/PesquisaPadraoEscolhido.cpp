/*
 * Turns a pick into a plain argument list and back, and builds the operation names from the
 * caller's class name.
 */
#include "client/search/PesquisaPadraoEscolhido.h"

QVariantList PesquisaPadraoEscolhido::Argumentos() const
{
    return {Id, TipoCadastro, NomeRazao, Codigo, Tela, SeguroTipos};
}

// Positions must mirror Argumentos; a missing element becomes its type's default, 0 or empty.
PesquisaPadraoEscolhido PesquisaPadraoEscolhido::De(const QVariantList &a)
{
    return {a.value(0).toInt(), a.value(1).toString(), a.value(2).toString(), a.value(3).toString(), a.value(4).toString(),
            a.value(5).toStringList()};
}

QString PesquisaPadraoEscolhido::Operacao(const QString &classe)
{
    return classe + QStringLiteral(".PesquisaPadraoEscolhido");
}

QString PesquisaPadraoEscolhido::OperacaoDestino(const QString &classe)
{
    return classe + QStringLiteral(".PesquisaPadraoDestino");
}
