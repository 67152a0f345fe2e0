#pragma once

#include <QDate>
#include <QString>

// The controls a receivable or payable screen binds to its controller. The controller writes the
// totals and the status through it and reads the period of the open-items screens; every method
// does nothing by default, so a screen implements what it shows.
class ContaReceberPagarVisao {
public:
    enum class Rotulo { Total, Saldo, Parcelas, Vencidos, TotalConta };
    static constexpr int CorPendente = 255;      // pure red
    static constexpr int CorQuitado = 8388608;   // navy

    virtual ~ContaReceberPagarVisao() = default;

    virtual void RotuloMostrar(Rotulo rotulo, const QString &texto) { (void)rotulo, (void)texto; }
    // The status text's colour; a settled document's date, competence and value edits turn read-only
    // and its plan combo disabled.
    virtual void StatusMostrar(int cor, bool editavel) { (void)cor, (void)editavel; }
    virtual void ProgressoMaximo(int maximo) { (void)maximo; }
    virtual void ProgressoPosicao(int posicao) { (void)posicao; }
    virtual QDate DataInicial() const { return {}; }
    virtual QDate DataFinal() const { return {}; }
    // The person's name edit (typed or shown) and the document edit.
    virtual QString NomeTexto() const { return {}; }
    virtual void NomeMostrar(const QString &texto) { (void)texto; }
    virtual void NomeFocar() {}
    virtual QString DocumentoTexto() const { return {}; }
    virtual void ParcelamentoFocar() {}
    virtual void FormularioFocar() {}
};
