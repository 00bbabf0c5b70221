<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Fixture</name>
    <message>
        <source>unnamed</source>
        <translation>unnamed ja</translation>
    </message>
</context>
</TS>
