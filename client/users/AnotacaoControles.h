#pragma once

class DbLookupCombo;
class DbMemo;
class ModulosCliente;
class QTextEdit;
class TSM;

// What every notes form sets up the same way around TAnotacao.
namespace AnotacaoControles {

// Rich text where the server keeps it (Firebird), plain text on MySQL: the other control is deleted
// and its pointer cleared. True for rich text.
bool DescricaoEscolher(TSM &sm, QTextEdit *&rica, DbMemo *&simples);
// Addressees among the active users; authors among all (an old note may be by someone gone).
void UsuariosLigar(ModulosCliente &modulos, DbLookupCombo &para, DbLookupCombo &de);

} // namespace AnotacaoControles
