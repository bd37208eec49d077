#pragma once
// Date box "dd/mm/yyyy" with a calendar button; blank positions show as "  /  /    ".
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QCalendarWidget;

class TEvDateEdit : public QWidget {
    Q_OBJECT
public:
    static inline const QString kVazia = QStringLiteral("  /  /    ");
    explicit TEvDateEdit(QWidget* pai = nullptr);

    QString Text() const;
    void setText(const QString& texto);
    // Invalid when the text is not a whole, real date.
    QDate Date() const;
    void setDate(const QDate& dia);
    void Clear();
    bool ShowButton() const;
    void setShowButton(bool mostra);
    void setReadOnly(bool somenteLeitura);

    QLineEdit* edit() const { return edit_; }
    QToolButton* botao() const { return botao_; }
    void abreCalendario();

signals:
    void dataAlterada();

private:
    QLineEdit* edit_;
    QToolButton* botao_;
    QCalendarWidget* calendario_ = nullptr;
};
