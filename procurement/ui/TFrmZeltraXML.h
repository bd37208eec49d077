#pragma once
// The stored copies of the files a procurement record went out in: the runs on the left, the file of the
// current run on the right, read-only.
#include "core/TClientDataSet.h"
#include <QDialog>

class QTextEdit;
class TConexao;
class TDBGrid;

class TFrmZeltraXML : public QDialog {
    Q_OBJECT
public:
    TFrmZeltraXML(TConexao& conexao, QWidget* pai = nullptr);

    QString TPARQ, CHAVE1, CHAVE2, CHAVE3;
    TClientDataSet CdsVer;
    TDBGrid* Grid = nullptr;
    QTextEdit* Texto = nullptr;

    // Reads the copies of the record the four fields name; a kind that is none of the eight lists nothing.
    void Carrega();
    // The text of the current copy (the stored files are Windows-1252, which covers ISO-8859-1 ones too).
    void MostraAtual();

protected:
    void showEvent(QShowEvent* e) override;
};
