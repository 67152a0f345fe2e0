/*
 * Answers the document operations of three form classes with recorders, so a test can read which
 * calls a screen made and in what order. The constructor registers the class names and installs an
 * opener, which creates a window on the first request for a class, attaches the operations to it
 * and returns the same window afterwards. The operations append their text to one shared list.
 * Their lambdas and the opener hold a pointer to this object, so it must outlive their use.
 */
#pragma once

// The document screens (slips, receipts, payout statements) as an instalment
// list drives them, standing in for the documents area: each registered class opens one plain
// window whose operations write what they were asked into `pedidos`, and for which row of which
// list.
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

struct DocumentosTeste {
    QStringList pedidos;
    std::map<QString, std::unique_ptr<QWidget>> janelas;

    DocumentosTeste()
    {
        // These factories create nothing; the windows come from the opener installed next.
        for (const char *classe : {"TfrmBoleto", "TfrmRecibo", "TfrmRepasse"})
            Formularios::Registrar(QString::fromLatin1(classe), [] { return nullptr; });
        Formularios::AbridorDefinir([this](const QString &classe) {
            std::unique_ptr<QWidget> &janela = janelas[classe];
            if (!janela) {
                janela = std::make_unique<QWidget>();
                // The window gets the operations of the three classes, whichever class was asked
                // for.
                operacoes(janela.get());
            }
            return janela.get();
        });
    }
    ~DocumentosTeste()
    {
        Formularios::AbridorDefinir({});
        for (const char *classe : {"TfrmBoleto", "TfrmRecibo", "TfrmRepasse"})
            Formularios::Remover(QString::fromLatin1(classe));
    }
    // The id of the list's current row in the column the caller named.
    static QString linha(const QVariantList &a)
    {
        // A missing argument or an object of another type gives a null pointer and the text "?".
        // For a list standing on id 11 and the column "ID" the result is "ID=11".
        const auto *lista = qobject_cast<const ClientDataSet *>(a.value(0).value<QObject *>());
        return lista ? a.value(1).toString() + QLatin1Char('=') + lista->value(a.value(1).toString()).toString() : QStringLiteral("?");
    }
    static QString sim(const QVariant &v) { return v.toBool() ? QStringLiteral("sim") : QStringLiteral("não"); }
    void operacoes(QWidget *janela)
    {
        FormulariosAbertos::Registrar(janela, QStringLiteral("TfrmBoleto.BoletoImprimir"), [this](const QVariantList &a) {
            pedidos << QStringLiteral("boleto %1 vencimento %2 carnê %3 prévia %4")
                           .arg(linha(a), a.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")), sim(a.value(3)), sim(a.value(4)));
            return QVariant();
        });
        FormulariosAbertos::Registrar(janela, QStringLiteral("TfrmRecibo.ReciboImprimir"), [this](const QVariantList &a) {
            pedidos << QStringLiteral("recibo %1 prévia %2").arg(linha(a), sim(a.value(2)));
            return QVariant();
        });
        FormulariosAbertos::Registrar(janela, QStringLiteral("TfrmRepasse.ProcessarRepasse"), [this](const QVariantList &a) {
            // The argument at index 4 is left out of the text; the due date is read from index 5.
            pedidos << QStringLiteral("repasse %1 %2 parcela %3 contrato %4 vencimento %5")
                           .arg(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), a.value(3).toString(),
                                a.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            return QVariant();
        });
        FormulariosAbertos::Registrar(janela, QStringLiteral("TfrmRepasse.Imprimir"), [this] { pedidos << QStringLiteral("repasse impresso"); });
    }
};

