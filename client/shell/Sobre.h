#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSobre;
}
class ModulosCliente;
class TSM;

// "Sobre" (local mode; the cloud opens the web site instead): the program's and the database's
// versions, the computer's platform and memory, the installation's owner and company ([Instalacao]
// Nome and Companhia, as the splash shows them) and the maker's site. When the program needs another
// database version than the settings row holds it warns before it is shown.
class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    TfrmSobre(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmSobre() override;

    Ui::TfrmSobre &controles() { return *ui; }
    void lblSiteClick();

    // The schema version this program needs (the build's); tests give another.
    static QString EsquemaPrograma();
    static inline QString EsquemaTeste;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<Ui::TfrmSobre> ui;
    QString m_site;
};
