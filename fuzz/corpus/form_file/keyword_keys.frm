# comment
# comment
form Form1
  Caption = String "Demo \"quoted\"\n"
  control LiByte 9
    When = Date 45000.5
    Nothing = Empty
    tItemFont = Font "T中中中中中兀homa" 6.25 400 0 0 0 0
   BackgroundPicture = Picture none
  end= Null
    Defaulti = Picture none
  end
end
