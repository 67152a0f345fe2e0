#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmControleVersaoProgresso;
}

// The self-update's progress: the versions, the waiting text and the bar the download moves.
class TfrmControleVersaoProgresso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmControleVersaoProgresso(QWidget *parent = nullptr);
    ~TfrmControleVersaoProgresso() override;

    void Mostrar(const QString &versaoAtual, const QString &versaoNova, const QString &nomeSistema = QStringLiteral("Tavrel"));
    // total -1 or 0 while the size is not known yet.
    void ProgressoDefinir(qint64 total, qint64 recebidos);

private:
    std::unique_ptr<Ui::TfrmControleVersaoProgresso> ui;
};
