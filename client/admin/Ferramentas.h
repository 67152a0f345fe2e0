#pragma once

#include "client/admin/FerramentasRegras.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmFerramentas;
}
class ModulosCliente;
class TSM;
class QTimer;

// "Ferramentas": the administrator's backup, restore and repair of the local database, and a script
// of SQL. The jobs run on the local server, which holds the database and its tools: the form starts
// one, keeps the job buttons off while it runs and polls it every 300 ms, its lines going to the
// log. A restore or a repair shuts the database for everyone, so the main window's timers and the
// pollers pause first and the program restarts afterwards on the database in place. In cloud mode
// only the SQL job is offered.
class TfrmFerramentas : public QDialog {
    Q_OBJECT
public:
    TfrmFerramentas(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmFerramentas() override;

    Ui::TfrmFerramentas &controles() { return *ui; }

    void FormShow();
    void btnBackupClick();
    void btnRestaurarClick();
    void btnRepararClick();
    void btnSQLClick();
    void btnAbrirScriptClick();
    void btnProcessarClick();
    void btnCancelarScriptClick();
    void btnRestaurarBackupOkClick();
    // One poll of the running job (the timer's).
    void TempoTrabalhoTimer();
    FerramentasRegras::Trabalho TrabalhoAtual() const { return m_trabalho; }

    // Where the form asks for a file: (title, proposed path, filter, save) -> chosen file, empty when
    // cancelled. Tests answer it; empty: the file dialogs.
    static inline std::function<QString(const QString &titulo, const QString &proposto, const QString &filtro, bool salvar)>
        ArquivoEscolher;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BotoesDesabilitar();
    void BotoesHabilitar();
    void trabalhoIniciar(FerramentasRegras::Trabalho trabalho, const QString &titulo, const QString &dica, const QString &status);
    void trabalhoTerminar(const QString &estado);
    void reiniciar();
    QString arquivo(const QString &titulo, const QString &proposto, const QString &filtro, bool salvar);
    QString pastaUltima() const;
    void pastaGuardar(const QString &arquivo) const;

    std::unique_ptr<Ui::TfrmFerramentas> ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QTimer *m_tempoTrabalho;
    FerramentasRegras::Trabalho m_trabalho = FerramentasRegras::Trabalho::Nenhum;
    bool m_reiniciar = false; // the database was shut: only a restart leads on
    bool m_mostrado = false;
    bool m_local = true;
};
