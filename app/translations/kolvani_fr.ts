<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Kolvani</name>
    <message id="hoerenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="lesenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="schreibenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="sprechenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="sprachbausteinePart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="message">
        <source>Nachricht</source>
        <translation>Message</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Page introuvable</translation>
    </message>
</context>
</TS>
