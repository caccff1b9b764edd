#pragma once
// The window shown, without being modal, while an image file is written.

#include <QDialog>

class QLabel;

class TWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit TWaitDialog(QWidget* parent = nullptr);

    QLabel* WaitLabel;
    QLabel* WhatLabel;
};
