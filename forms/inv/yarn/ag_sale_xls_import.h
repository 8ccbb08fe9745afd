#pragma once
// The yarn agency's import of its principals' sales registers: one workbook row a sales invoice
// of one line in the chosen book, in the "CST Import" or the "LST Import" layout, each row in a
// transaction of its own (header, line, totals, tax summary and the agency posting together),
// the refused rows marked "error" and why in columns AA and AB of the workbook. Rights: adding
// to menu id agimpsale.
#include "importengine.h"
#include <QDialog>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class dropdownlst;

enum class AgSaleLayout { Cst, Lst };

// The layout of the engine: the date column, the end at a row without a date, the marks.
const ImportLayout& agSaleLayout(AgSaleLayout kind);

// One run of the register in `cells` into the sales book `book` of the working branch; the marks
// go into `status`. A run that does not start has its message in `error` (the LST headings) and
// `title` the title it is shown with.
struct AgSaleRun {
    ImportResult result;
    QString title;
};
// `shown` gets the status line of each row as it is read.
AgSaleRun runAgencySaleImport(AgSaleLayout kind, qint64 book, const ImportCells& cells, ImportStatus& status,
                              const std::function<void(const QString&)>& shown = {});

// The log of the rows whose party or agency is not found, in the program folder.
inline const QString kAgSaleLog = QStringLiteral("ImpYarn.txt");

class ag_sale_xls_import : public QDialog {
    Q_OBJECT
public:
    explicit ag_sale_xls_import(QWidget* parent = nullptr);
    ~ag_sale_xls_import() override;

    void selectFile();          // "Select File"
    // "Import": the chosen layout over the chosen file; false when it did not run or a row was
    // marked.
    bool runImport();
    void setImportKind(AgSaleLayout kind);
    AgSaleLayout layoutKind() const;
    QString file() const { return m_file; }
    qint64 book() const;

    QLineEdit* pathBox;
    dropdownlst* bookList;
    QButtonGroup* layouts;
    QPushButton *selectButton, *importButton, *exitButton;
    QLabel* statusLabel;

private:
    QString m_file;
};

void registerAgSaleXlsImportScreen();
