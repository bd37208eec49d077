#pragma once
// A dataset's fields and rows as an XML data packet (DATAPACKET / METADATA / ROWDATA), the form
// in which the XML file store keeps small datasets such as the report signatories.
#include "core/TPacoteDados.h"
#include <QByteArray>

class TClientDataSet;

QByteArray PacoteParaXml(const TClientDataSet& dataSet);
// Throws TErroBanco when the text is not a data packet.
TPacoteDados XmlParaPacote(const QByteArray& xml);
